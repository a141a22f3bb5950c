/*
 * Checks that filling a sheet form from one card record sets that form's own elements: the prize
 * captions by position, bar code images, the in-line number rows, the raffle and sponsor pictures,
 * and the letters and centre pictures. Each test takes forms from the fixture's `emissao` with
 * `useForm`, builds an in-memory cards dataset with `cardsOf`, moves it onto a record with
 * `first()` (or walks it with `next()`), and calls `fillRecord`, which reads the current record.
 * Pictures are written into the temporary folder as PNG data under `.jpg` names, and only their
 * pixel at (0,0) is compared.
 */
#include "EmissionFixture.h"

#include "emission/Barcode.h"
#include "emission/CardLook.h"
#include "emission/SheetFilling.h"
#include "report/DataSource.h"
#include "support/PdfTools.h"

#include <QPainter>

using namespace emission;

namespace
{
// Records of the cards dataset for the given card numbers, numbers from the card table.
report::MemoryDataSource cardsOf(const cards::CardTable& table, std::initializer_list<int> numbers)
{
    // 25 columns: "Numero" and then N1..N24, one for each position on the card.
    QStringList fields{QStringLiteral("Numero")};
    for (int k = 1; k <= 24; ++k)
        fields << QStringLiteral("N%1").arg(k);
    std::vector<QVariantList> rows;
    for (int n : numbers) {
        QVariantList row{n};
        for (int k = 1; k <= 24; ++k)
            row << QString::fromLatin1(table.number(n, k));
        rows.push_back(row);
    }
    return report::MemoryDataSource(fields, rows);
}

// Only the pixel at (0,0) is ever compared, so the 8x8 size only has to give a non-null image.
QImage solid(QColor c)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
} // namespace

TEST_F(EmissionTest, EachPositionOfAMultiCardSheetPlaysForItsPrize)
{
    // Each prize caption differs, so the caption on the form shows which of the twelve prizes was
    // chosen.
    for (int i = 1; i <= 12; ++i)
        session.settings().setValue(QStringLiteral("Premio%1").arg(i), QStringLiteral("Prêmio nº %1").arg(i));
    // The prize follows the card's place on its sheet, counting from 1 again after each full
    // sheet: card 7 on the six-card sheet gives (7-1) mod 6 + 1 = 1, and card 24 on the
    // twelve-card sheet gives 12.
    const struct {
        const char* form;
        int card;
        int prize;
    } cases[] = {{"TFormCar6", 1, 1},    {"TFormCar6", 5, 5},   {"TFormCar6", 6, 6}, {"TFormCar6", 7, 1},
                 {"TFormCar12", 24, 12}, {"TFormCar12", 13, 1}, {"TFormCar4", 8, 4}, {"TFormCar4p", 3, 3}};
    for (const auto& c : cases) {
        SheetForm& f = emissao.useForm(QLatin1String(c.form));
        auto src = cardsOf(session.cards(), {c.card});
        src.first();
        f.fillRecord(src);
        EXPECT_EQ(f.report().element(QStringLiteral("LabelPremio"))->text,
                  QStringLiteral("Prêmio nº %1").arg(c.prize))
            << c.form << " card " << c.card;
    }
}

// A record fills the form being printed and no other: the twelve-card sheet's records leave
// the six-card sheet's caption, and one form's bar code does not reach the others.
TEST_F(EmissionTest, RecordsFillOnlyTheFormTheyArePrintedOn)
{
    SheetForm& six = emissao.useForm(QStringLiteral("TFormCar6"));
    SheetForm& twelve = emissao.useForm(QStringLiteral("TFormCar12"));
    // A sentinel text: if filling the twelve-card sheet wrote to the six-card sheet, this caption
    // would change.
    six.report().element(QStringLiteral("LabelPremio"))->text = QStringLiteral("antes");
    session.settings().setValue(QStringLiteral("Premio2"), QStringLiteral("Bicicleta"));
    auto src = cardsOf(session.cards(), {2});
    src.first();
    twelve.fillRecord(src);
    EXPECT_EQ(twelve.report().element(QStringLiteral("LabelPremio"))->text, QStringLiteral("Bicicleta"));
    EXPECT_EQ(six.report().element(QStringLiteral("LabelPremio"))->text, QStringLiteral("antes"));

    SheetForm& one = emissao.useForm(QStringLiteral("TFormCar"));
    SheetForm& three = emissao.useForm(QStringLiteral("TFormCar3"));
    SheetForm& ten = emissao.useForm(QStringLiteral("TFormCar10"));
    auto card37 = cardsOf(session.cards(), {37});
    card37.first();
    three.fillRecord(card37);
    // On the three-board form, card 37 gets a six-digit, zero-padded code; the one-board and
    // ten-board forms were never filled, so their images stay null.
    EXPECT_EQ(three.report().element(QStringLiteral("ImBarra"))->image,
              emission::GeraImagemBarra(QStringLiteral("000037")));
    for (SheetForm* f : {&one, &ten})
        EXPECT_TRUE(f->report().element(QStringLiteral("ImBarra"))->image.isNull())
            << f->name().toStdString();
}

TEST_F(EmissionTest, InLineModelShowsTheTwentyFourNumbersOnEveryLine)
{
    SheetForm& f = emissao.useForm(QStringLiteral("TFormCar4a6"));
    auto src = cardsOf(session.cards(), {1});
    src.first();
    f.fillRecord(src);
    const QString expected = QStringLiteral(
        "14  05  03  09  15  28  16  25  22  19  43  38  40  37  46  57  53  52  48  72  66  75  74  67");
    // 24 two-digit numbers with two spaces between them give 24*2 + 23*2 = 94 characters.
    EXPECT_EQ(expected.size(), 94);
    for (int j = 1; j <= 6; ++j)
        EXPECT_EQ(f.report().element(QStringLiteral("Linha%1").arg(j))->text, expected);
    // This model's bar code has five digits, where the three-board form above uses six.
    EXPECT_EQ(f.report().element(QStringLiteral("ImBarra"))->image,
              emission::GeraImagemBarra(QStringLiteral("00001")));
}

TEST_F(EmissionTest, CardThirtySevenScansAsSixDigits)
{
    preview.previewer->imageDpi = 96;
    // Arguments are the model, the first card, the quantity and the number of boards; the page is
    // rasterised at the 96 dpi set above for the bar code reader.
    ASSERT_EQ(emitir(QStringLiteral("1 cartela com 1 a 3 quadros"), QStringLiteral("37"), QStringLiteral("1"),
                     QStringLiteral("1"))
                  .outcome,
              emission::EmissionOutcome::Printed);
    ASSERT_EQ(preview.previewer->printedPages.size(), 1u);
    EXPECT_EQ(testing_support::decodeBarcodes(preview.previewer->printedPages[0], dir.path()),
              QStringList{QStringLiteral("000037")});
}

TEST_F(EmissionTest, RafflePictureByPositionKeepsTheLastOneFound)
{
    // Pictures exist only for positions 1 and 3, and their file names differ in case from each
    // other.
    solid(Qt::red).save(dir.file(QStringLiteral("ImagemRifa1.JPG")), "PNG"); // organisers' own spelling
    solid(Qt::blue).save(dir.file(QStringLiteral("imagemrifa3.jpg")), "PNG");
    SheetForm& f = emissao.useForm(QStringLiteral("TForm25Can"));
    auto src = cardsOf(session.cards(), {1, 2, 3, 4, 5, 6});
    QList<QRgb> seen;
    // The callback runs on every move of the dataset, so each record fills the form in turn; 0
    // stands for "no background".
    src.setAfterScroll([&](report::DataSource& s) {
        f.fillRecord(s);
        seen << (f.background->image.isNull() ? 0 : f.background->image.pixel(0, 0));
    });
    // The empty loop only walks the records so that the callback fires once for each one.
    for (bool ok = src.first(); ok; ok = src.next()) {
    }
    const QRgb r = QColor(Qt::red).rgb(), b = QColor(Qt::blue).rgb();
    // Traced: card 1 is red, card 2 has no picture and keeps red, card 3 is blue, cards 4 and 5
    // keep blue, and card 6 is red again.
    EXPECT_EQ(seen, (QList<QRgb>{r, r, b, b, b, r}));
}

TEST_F(EmissionTest, CompanyCardsLoadTheSponsorsLogos)
{
    // These are card 1's first four numbers; each gets its own shade (v*10 red), so a logo's
    // colour shows which number loaded it.
    for (int v : {14, 5, 3, 9})
        solid(QColor(v * 10, 0, 0)).save(dir.file(QStringLiteral("logo%1.jpg").arg(v)), "PNG");
    SheetForm& f = emissao.useForm(QStringLiteral("TFormRelCartela"));
    auto src = cardsOf(session.cards(), {1}); // 14 05 03 09 15 28 ...
    src.first();
    auto logo = [&](int k) { return f.report().element(QStringLiteral("Imagem%1").arg(k))->image; };
    f.fillRecord(src);                                        // the whole card, as the form is made
    EXPECT_EQ(QColor(logo(2).pixel(0, 0)), QColor(50, 0, 0)); // "05" loads logo5
    EXPECT_EQ(QColor(logo(3).pixel(0, 0)), QColor(30, 0, 0)); // third row: loaded with the full card
    EXPECT_TRUE(logo(5).isNull());                            // 15: no file
    // Two cards a page: the emission that asks for them binds the form's filling to its look.
    emission::EmissionInput twoPerSheet;
    // Half sheets: after `bindRecords`, filling loads only the first two rows, and the logo of row
    // three, loaded before, comes back null.
    twoPerSheet.beCompleto = false;
    emission::findModel(QStringLiteral("Bingo Empresarial com Logomarca"))
        ->bindRecords(f, twoPerSheet, emissao.pictures());
    f.fillRecord(src);
    EXPECT_FALSE(logo(1).isNull());
    EXPECT_TRUE(logo(3).isNull()); // only the first two rows on half sheets
    EXPECT_EQ(f.report().element(QStringLiteral("ImBarra2"))->image,
              emission::GeraImagemBarra(QStringLiteral("00001")));
}

TEST_F(EmissionTest, LettersAndCentrePictureReachEveryForm)
{
    const QStringList forms{QStringLiteral("TFormCar"),   QStringLiteral("TFormCar3"),
                            QStringLiteral("TFormCar10"), QStringLiteral("TFormCar12"),
                            QStringLiteral("TForm25Can"), QStringLiteral("TFormRelCartela")};
    for (const QString& name : forms)
        emissao.useForm(name);
    const QStringList xyz{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("W"),
                          QStringLiteral("V")};
    session.settings().setValues({{QStringLiteral("Lb"), xyz[0]},
                                  {QStringLiteral("Li"), xyz[1]},
                                  {QStringLiteral("Ln"), xyz[2]},
                                  {QStringLiteral("Lg"), xyz[3]},
                                  {QStringLiteral("Lo"), xyz[4]}});
    // `AplicaLetras` pushes the letters to every form that already exists.
    session.settings().AplicaLetras();
    emissao.useForm(QStringLiteral("TFormCar2")); // created afterwards: takes them at once
    // Each board has five letter elements, in the order Lb, Li, Ln, Lg, Lo.
    for (SheetForm* f : emissao.existingForms())
        for (const Board& b : f->boards)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(b.letters[c]->text, xyz[c]) << f->name().toStdString();

    solid(Qt::green).save(dir.file(QStringLiteral("Curinga5.jpg")), "PNG");
    // A `.jpg` file with text inside, so that loading it fails.
    QFile broken(dir.file(QStringLiteral("quebrado.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Asked as "curinga5.JPG", the file "Curinga5.jpg" is found anyway; the failed load after it
    // leaves the green picture in place, as the loop below shows.
    ASSERT_TRUE(CarregaCuringa(emissao.settings(), dir.path(), QStringLiteral("curinga5.JPG")));
    EXPECT_FALSE(CarregaCuringa(emissao.settings(), dir.path(), QStringLiteral("quebrado.jpg")));
    int pictures = 0;
    for (SheetForm* f : emissao.existingForms())
        for (const Board& b : f->boards) {
            ASSERT_FALSE(b.curinga->image.isNull());
            EXPECT_EQ(QColor(b.curinga->image.pixel(0, 0)), QColor(Qt::green)) << f->name().toStdString();
            ++pictures;
        }
    // Seven forms, one term for each, give 21 boards: every board of every form received the
    // picture.
    EXPECT_EQ(pictures, 1 + 3 + 12 + 1 + 1 + 1 + 2);
}
