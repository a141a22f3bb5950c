#include "EmissionFixture.h"
#include "cards/BuiltinCards.h"
#include "support/PdfTools.h"

// Sheets are sold whole with their footer: the bar code of the range scans back.
TEST_F(EmissionTest, TwelveCardSheetFootersScanToTheirRange)
{
    preview.previewer->imageDpi = 96;
    const auto r =
        emitir(QStringLiteral("12 cartelas por folha"), QStringLiteral("13"), QStringLiteral("24"), {}, true);
    ASSERT_EQ(r.outcome, emission::EmissionOutcome::Printed);
    ASSERT_EQ(preview.previewer->printedPages.size(), 2u);
    const QStringList expected{QStringLiteral("0001300024"), QStringLiteral("0002500036")};
    for (int page = 0; page < 2; ++page) {
        const QImage& img = preview.previewer->printedPages[std::size_t(page)];
        img.save(dir.file(QStringLiteral("p%1.png").arg(page)));
        EXPECT_EQ(testing_support::decodeBarcodes(img, dir.path()), QStringList{expected[page]}) << page;
    }
}

// The whole set prints in one request: a run that ends at the highest card ends with a sheet of
// the cards left, whose footer names them.
TEST_F(EmissionTest, TheLastSheetOfTheSetHoldsTheCardsLeft)
{
    for (int n = cards::BuiltinCardCount + 1; n <= cards::MaxCardNumber; ++n)
        session.cards().setRecord(n, session.cards().record(n % cards::BuiltinCardCount + 1));
    preview.previewer->imageDpi = 96;
    const auto r = emitir(QStringLiteral("12 cartelas por folha"), QStringLiteral("99973"),
                          QStringLiteral("27"), {}, true);
    ASSERT_EQ(r.outcome, emission::EmissionOutcome::Printed)
        << services.dialogs->texts().join(' ').toStdString();
    ASSERT_EQ(preview.previewer->printedPages.size(), 3u); // 12, 12 and 3 cards
    const QStringList expected{QStringLiteral("9997399984"), QStringLiteral("9998599996"),
                               QStringLiteral("9999799999")};
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(
            testing_support::decodeBarcodes(preview.previewer->printedPages[std::size_t(page)], dir.path()),
            QStringList{expected[page]})
            << page;
    // Ending anywhere else, the quantity stays a multiple of the sheet.
    services.dialogs->clear();
    EXPECT_EQ(emitir(QStringLiteral("12 cartelas por folha"), QStringLiteral("99961"), QStringLiteral("27"))
                  .outcome,
              emission::EmissionOutcome::Refused);
}

// The ten-to-twelve board sheet: the spare places take the frame and the picture, and the bar
// code leaves the page when all twelve boards are used.
TEST_F(EmissionTest, TwelveBoardsLeaveNoRoomForTheBarCode)
{
    preview.previewer->imageDpi = 96;
    const struct {
        const char* boards;
        QStringList decoded;
        double frameLeft, frameWidth;
    } cases[] = {// the frame ends 5 mm (20 units) from the paper's right edge
                 {"10", {QStringLiteral("000005")}, 258, 516},
                 {"11", {QStringLiteral("000005")}, 523, 251},
                 {"15", {}, 523, 0}};
    for (const auto& c : cases) {
        preview.previewer->printedPages.clear();
        ASSERT_EQ(emitir(QStringLiteral("1 cartela com 10 a 12 quadros"), QStringLiteral("5"),
                         QStringLiteral("1"), QLatin1String(c.boards))
                      .outcome,
                  emission::EmissionOutcome::Printed);
        ASSERT_EQ(preview.previewer->printedPages.size(), 1u);
        EXPECT_EQ(testing_support::decodeBarcodes(preview.previewer->printedPages[0], dir.path()), c.decoded)
            << c.boards;
        const report::Element* frame =
            emissao.existingForm(QStringLiteral("TFormCar10"))->report().element(QStringLiteral("ShapeText"));
        EXPECT_EQ(frame->rect.left(), c.frameLeft) << c.boards;
        EXPECT_EQ(frame->rect.width(), c.frameWidth) << c.boards;
    }
}
