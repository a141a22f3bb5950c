#include "EmissionFixture.h"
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
