#include "report/ui/PreviewWindow.h"
#include "report/DataSource.h"
#include "report/Renderer.h"
#include "report/Report.h"
#include "support/PdfTools.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace report;

TEST(PreviewWindow, ShowsThePagesUpToTheLimitAndSavesTheWholeReport)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder dir;
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 9; ++i)
        rows.push_back({i});
    MemoryDataSource data({QStringLiteral("Numero")}, rows);
    Report r(QStringLiteral("Teste"));
    r.setDataSource(&data);
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("d"), 600);
    d.addField(QStringLiteral("n"), QRectF(10, 10, 100, 30), QStringLiteral("Numero"));

    QPrinter printer;
    ui::PreviewWindow w(r, 1, &printer);
    auto* view = w.findChild<QPrintPreviewWidget*>(QStringLiteral("Visualizacao"));
    ASSERT_TRUE(view);
    view->updatePreview();
    EXPECT_EQ(view->pageCount(), 2);

    const QString pdf = dir.file(QStringLiteral("saida.pdf"));
    services.dialogs->files.push_back(pdf);
    w.findChild<QAction*>(QStringLiteral("ButtonPdf"))->trigger();
    EXPECT_EQ(testing_support::pdfPageCount(pdf), 9); // the file holds the whole report
}
