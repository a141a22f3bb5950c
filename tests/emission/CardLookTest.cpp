/*
 * Checks the card-look helpers through the EmissionTest fixture's settings, dialogs and temporary
 * folder. The three picture choosers store the chosen path in the settings. They return an Outcome
 * whose messages warn about an oversized file or refuse a file that is not a picture. The colour
 * conversions map stored integers to QColor and back. PreparaFolha applies a look to a sheet
 * form's background, digit colour and board fill.
 */
#include "EmissionFixture.h"

#include "emission/CardLook.h"

#include <QFile>

using namespace emission;

namespace
{
// A picture file of exactly the given size (PNG readers ignore what follows the picture).
void pictureOfSize(const QString& path, int size)
{
    // Writes a valid 4x4 PNG first so the file decodes as a picture, then pads it with zero bytes
    // to exactly size. The ASSERT_LT requires the encoded PNG to be smaller than the target, so
    // the pad length stays positive.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    img.save(path, "PNG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_LT(f.size(), size);
    f.write(QByteArray(size - int(f.size()), '\0'));
}
} // namespace

TEST_F(EmissionTest, PictureChoicesWarnAboveTheirSizeAndKeepTheChoice)
{
    const struct {
        app::Outcome (*choose)(app::SettingsRecord&, const QString&, const QString&);
        const char* field;
        int size;
        const char* warning;
        const char* caption;
    } cases[] = {
        {escolheCuringa, "CCuringa", 5000, nullptr, nullptr},
        {escolheCuringa, "CCuringa", 5001,
         "O arquivo de imagem é muito grande. Procure mantê-lo na faixa de 5KBytes.",
         "Imagem do curinga muito grande para a memória de impressão"},
        {escolheFundo, "CFundo", 500000, nullptr, nullptr},
        {escolheFundo, "CFundo", 500001,
         "O arquivo de imagem é muito grande. Procure mantê-lo na faixa de 500KBytes.",
         "Imagem de fundo muito grande para a memória de impressão"},
        {escolheApresenta, "CApresenta", 900000, nullptr, nullptr},
    };
    // Each case writes its own file (imagem1.png, imagem2.png, ...), so no case reads an earlier
    // case's file.
    int i = 0;
    for (const auto& c : cases) {
        services.dialogs->clear();
        const QString path = dir.file(QStringLiteral("imagem%1.png").arg(++i));
        pictureOfSize(path, c.size);
        const app::Outcome told = c.choose(session.settings(), dir.path(), path);
        // An oversized picture is still accepted: ok stays true and the path is stored, with the
        // warning as the only difference.
        EXPECT_TRUE(told.ok);
        EXPECT_EQ(session.settings().text(QLatin1String(c.field)), path);
        // 5000 and 500000 are at the limits and give no message, and so does 900000 for the
        // presentation picture. One byte more, 5001 or 500001, gives exactly one warning.
        if (!c.warning) {
            EXPECT_TRUE(told.messages.empty()) << c.size;
            continue;
        }
        ASSERT_EQ(told.messages.size(), 1u);
        EXPECT_EQ(told.messages[0].text, QString::fromUtf8(c.warning));
        EXPECT_EQ(told.messages[0].caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(EmissionTest, AFileThatIsNoPictureIsRefusedAndNothingStored)
{
    QFile f(dir.file(QStringLiteral("texto.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just text");
    f.close();
    // Each chooser gets the same non-picture file and must refuse it with the same text and
    // caption.
    for (auto choose : {escolheCuringa, escolheFundo, escolheApresenta}) {
        const app::Outcome told = choose(session.settings(), dir.path(), f.fileName());
        EXPECT_FALSE(told.ok);
        ASSERT_EQ(told.messages.size(), 1u);
        EXPECT_EQ(told.messages[0].text,
                  QStringLiteral("O arquivo de imagem não é compatível com o sistema."));
        EXPECT_EQ(told.messages[0].caption, QStringLiteral("Imagem inválida"));
    }
    // The settings still hold the fixture's values, so a refused file stored nothing.
    const auto& s = session.settings();
    EXPECT_EQ(s.text(QStringLiteral("CCuringa")), QStringLiteral("Curinga5.jpg"));
    EXPECT_EQ(s.text(QStringLiteral("CFundo")), QStringLiteral("Nenhum"));
    EXPECT_EQ(s.text(QStringLiteral("CApresenta")), QStringLiteral("Apresenta.jpg"));
}

TEST_F(EmissionTest, ColoursAndClearedBackgroundReachTheForm)
{
    // Stored colour values keep red in the low byte: 255 is red, 0xFF0000 is blue, and QColor(1,
    // 2, 3) becomes 0x030201.
    EXPECT_EQ(colorFromValue(255), QColor(Qt::red));
    EXPECT_EQ(colorFromValue(0xFF0000), QColor(Qt::blue));
    EXPECT_EQ(valueFromColor(QColor(1, 2, 3)), 0x030201);

    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::cyan);
    // PNG data is saved under a .jpg name, and the look below names it FUNDO.jpg. The test expects
    // the background to load despite the different letter case and format.
    img.save(dir.file(QStringLiteral("fundo.jpg")), "PNG");
    SheetForm& f = emissao.useForm(QStringLiteral("TFormCar6"));
    EmissionInput look;
    look.backgroundPicture = QStringLiteral("FUNDO.jpg");
    look.folder = dir.path();
    look.digitColour = 0x00FF00;
    // NoColour as the fill leaves the boards with no brush at all.
    look.fillColour = NoColour;
    PreparaFolha(f, 0, look);
    EXPECT_FALSE(f.background->image.isNull());
    EXPECT_EQ(f.cardBand->fontColor, QColor(Qt::green));
    EXPECT_EQ(f.boards[0].frame->brush.style(), Qt::NoBrush); // transparent boards
    // The second pass reuses the same form: "Nenhum" must clear the background the first pass
    // loaded, and 0xFFFF00 (blue and green bytes) reads back as cyan.
    look.backgroundPicture = QStringLiteral("Nenhum");
    look.fillColour = 0xFFFF00; // cyan as stored
    PreparaFolha(f, 0, look);
    EXPECT_TRUE(f.background->image.isNull());
    EXPECT_EQ(f.boards[0].frame->brush.color(), QColor(Qt::cyan));
}
