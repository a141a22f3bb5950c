/*
 * Fills what a card's record cannot bind by itself: the bar code, the numbers joined into lines,
 * the prize or raffle picture picked by the card's place on its sheet, and logos. Each helper
 * writes into the form's elements, which keep the value until the next record writes them.
 */
#include "emission/SheetFilling.h"

#include "app/SettingsRecord.h"
#include "cards/CardRecord.h"
#include "emission/Barcode.h"
#include "emission/PictureCache.h"
#include "emission/SheetForm.h"
#include "report/DataSource.h"

namespace emission
{

bool recordCard(const report::DataSource& record, int* card)
{
    const QVariant numero = record.value(QStringLiteral("Numero"));
    // A null Numero leaves *card untouched.
    if (numero.isNull()) return false;
    *card = numero.toInt();
    return true;
}

void fillBarcode(SheetForm& form, int card)
{
    const QImage bar = emission::GeraImagemBarra(cards::fiveDigits(card));
    if (!bar.isNull()) form.setBarcode(bar);
}

void fillLines(SheetForm& form, const report::DataSource& record)
{
    const QString text = lineText(record);
    for (int j = 1; j <= 6; ++j)
        if (report::Element* e = form.report().element(QStringLiteral("Linha%1").arg(j))) e->text = text;
}

void fillPrize(SheetForm& form, int card, int k)
{
    if (report::Element* e = form.report().element(QStringLiteral("LabelPremio")))
        e->text = form.settings().premio(prizeNumber(card, k));
}

void fillRafflePicture(SheetForm& form, int card, PictureCache& pictures)
{
    // A form without an Imagem element takes no raffle picture.
    if (!form.background) return;
    const QImage& picture = pictures.picture(rafflePicture(card));
    if (!picture.isNull()) form.background->image = picture;
}

void fillLogos(SheetForm& form, const report::DataSource& record, bool twoPerSheet, PictureCache& pictures)
{
    // In addBoard's column-by-column numbering, which skips the centre cell, the first two rows
    // hold these ten numbers.
    static const int firstTwoRows[] = {1, 2, 6, 7, 11, 12, 15, 16, 20, 21};
    for (int k = 1; k <= 24; ++k) {
        report::Element* logo = form.report().element(QStringLiteral("Imagem%1").arg(k));
        if (!logo) continue;
        const bool shown = !twoPerSheet || std::find(std::begin(firstTwoRows), std::end(firstTwoRows), k) !=
                                               std::end(firstTwoRows);
        if (!shown) {
            // Hidden positions are cleared, or a logo from an earlier record would stay.
            logo->image = QImage();
            continue;
        }
        // A field such as " 37" gives Logo37.jpg, and text that is not a number gives 0.
        const int v = record.value(QStringLiteral("N%1").arg(k)).toString().trimmed().toInt();
        logo->image = pictures.picture(QStringLiteral("Logo%1.jpg").arg(v));
    }
}

QString lineText(const report::DataSource& record)
{
    QStringList numbers;
    for (int k = 1; k <= 24; ++k)
        numbers << record.value(QStringLiteral("N%1").arg(k)).toString();
    return numbers.join(QStringLiteral("  "));
}

int prizeNumber(int n, int k)
{
    // Card 7 with 4 a sheet gives 7 % 4 = 3; card 8 gives 0, which maps to 4.
    const int p = n % k;
    return p == 0 ? k : p;
}

QString rafflePicture(int n)
{
    // Card 13 takes imagemrifa3.jpg, and card 10 takes imagemrifa5.jpg.
    const int p = n % 5;
    return QStringLiteral("imagemrifa%1.jpg").arg(p == 0 ? 5 : p);
}

} // namespace emission
