/*
 * Checks the report preview window and its static printing call from the outside, finding its
 * widgets and actions by object name and triggering them as an operator would. ServiceScope swaps
 * in scripted dialogs: each queued entry in files answers the next save dialog, while messages,
 * file proposals and progress windows are recorded for the checks. The tests cover the on-screen
 * preview's page limit against the whole report in a saved PDF, which actions each preview purpose
 * offers, and how a PDF save names, reports and cancels its file. They also cover printing to a
 * file, and the window's owner and size.
 */
#include "report/ui/PreviewWindow.h"
#include "app/ProgramFolder.h"
#include "app/ui/Janelas.h"
#include "report/DataSource.h"
#include "report/Renderer.h"
#include "report/Report.h"
#include "support/PdfTools.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace report;

TEST(PreviewWindow, ShowsThePagesUpToTheLimitAndSavesTheWholeReport)
{
    // The scope holds the scripted dialogs for the whole test, so every dialog the window opens
    // answers from services.dialogs.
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
    // The second argument is a page limit. With 1, layout stops once a second page exists, so the
    // preview shows 2 of the 9 pages, which hold one record each because a 600-high band fits only
    // once on the default 1123-high page.
    ui::PreviewWindow w(r, 1, &printer);
    auto* view = w.findChild<QPrintPreviewWidget*>(QStringLiteral("Visualizacao"));
    ASSERT_TRUE(view);
    // Refreshed first so that pageCount reflects the laid-out pages.
    view->updatePreview();
    EXPECT_EQ(view->pageCount(), 2);

    const QString pdf = dir.file(QStringLiteral("saida.pdf"));
    // The queued name answers the save dialog that the PDF action opens next.
    services.dialogs->files.push_back(pdf);
    w.findChild<QAction*>(QStringLiteral("ButtonPdf"))->trigger();
    EXPECT_EQ(testing_support::pdfPageCount(pdf), 9); // the file holds the whole report
}

namespace
{
// A report of n pages, one record each.
struct PagesReport {
    std::vector<QVariantList> rows;
    // Built from the column name alone; the constructor appends the n records.
    MemoryDataSource data{{QStringLiteral("Numero")}};
    Report report{QStringLiteral("TFormTeste")};
    explicit PagesReport(int n)
    {
        for (int i = 1; i <= n; ++i)
            data.append({i});
        // A title unlike the report's name, so the tests can tell which of the two the window
        // title and the proposed file name use.
        report.title = QStringLiteral("Relação de teste");
        report.setDataSource(&data);
        Band& d = report.addBand(BandKind::Detail, QStringLiteral("d"), 900);
        d.addField(QStringLiteral("n"), QRectF(40, 40, 100, 30), QStringLiteral("Numero"));
    }
};
} // namespace

TEST(PreviewWindow, OffersNoPrintingOfItsOwnBeforeARunItsCallerPrints)
{
    testing_support::ServiceScope services;
    PagesReport r(3);
    QPrinter printer;
    // With purpose Report and a limit of 0, the window offers its own print action. The
    // BeforePrint window must not offer one, yet it still offers saving as PDF.
    ui::PreviewWindow report(r.report, 0, &printer, nullptr, PreviewPurpose::Report);
    ui::PreviewWindow before(r.report, 1, &printer, nullptr, PreviewPurpose::BeforePrint);
    EXPECT_TRUE(report.findChild<QAction*>(QStringLiteral("ButtonImprimir")));
    EXPECT_FALSE(before.findChild<QAction*>(QStringLiteral("ButtonImprimir")));
    EXPECT_TRUE(before.findChild<QAction*>(QStringLiteral("ButtonPdf")));
    // The operator reads the report's own name, never the form's.
    EXPECT_EQ(before.windowTitle(), QStringLiteral("Relação de teste"));
}

TEST(PreviewWindow, SavingAsPdfAddsTheExtensionSaysWhereAndLeavesNoHalfFile)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder dir;
    PagesReport r(5);
    QPrinter printer;
    ui::PreviewWindow w(r.report, 1, &printer);
    // The folder the save dialog starts in; the proposal checked below is this folder plus the
    // report's title and .pdf.
    w.setPdfFolder(dir.path());
    QAction* pdf = w.findChild<QAction*>(QStringLiteral("ButtonPdf"));

    // Answered without an extension: the file must come out as lista.pdf, and no file named plain
    // lista may be left.
    services.dialogs->files.push_back(dir.file(QStringLiteral("lista")));
    pdf->trigger();
    EXPECT_EQ(services.dialogs->fileProposals.value(0), dir.file(QStringLiteral("Relação de teste.pdf")));
    EXPECT_EQ(testing_support::pdfPageCount(dir.file(QStringLiteral("lista.pdf"))), 5);
    EXPECT_FALSE(dir.exists(QStringLiteral("lista")));
    // Exactly one message follows a save, naming the saved file with native separators.
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].text,
              QStringLiteral("PDF salvo em ") +
                  QDir::toNativeSeparators(dir.file(QStringLiteral("lista.pdf"))));
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Salvar PDF"));
    // The progress went page by page up to the whole report, and its window closed.
    ASSERT_EQ(services.dialogs->progresses.size(), 1u);
    const auto& p = services.dialogs->progresses[0];
    EXPECT_EQ(p.caption, QStringLiteral("Relação de teste"));
    ASSERT_FALSE(p.updates.empty());
    // Each update is a pair of pages done and page total; the last is 5 of 5 for the five
    // one-record pages.
    EXPECT_EQ(p.updates.back(), std::make_pair(5, 5));
    EXPECT_TRUE(p.closed);

    // Cancelled at the third page: no new file, and the older file of that name stays whole.
    services.dialogs->clear();
    services.dialogs->cancelAtUpdate = 4; // (0 of 0), (0 of 5), (1 of 5), (2 of 5)
    // This time the answer is the existing lista.pdf, which the cancelled save must leave with its
    // five pages.
    services.dialogs->files.push_back(dir.file(QStringLiteral("lista.pdf")));
    pdf->trigger();
    EXPECT_TRUE(services.dialogs->messages.empty());
    EXPECT_EQ(testing_support::pdfPageCount(dir.file(QStringLiteral("lista.pdf"))), 5);
    // The cancel setting is still in force for this save, so outra.pdf must not appear at all.
    services.dialogs->files.push_back(dir.file(QStringLiteral("outra.pdf")));
    pdf->trigger();
    EXPECT_FALSE(dir.exists(QStringLiteral("outra.pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file either
}

TEST(Renderer, AFailedPdfSaysWhichFileAndWhy)
{
    PagesReport r(1);
    QString error;
    // writePdf returns false and fills the error text, which names only the file, x.pdf, and gives
    // the reason for a missing folder.
    EXPECT_FALSE(Renderer(r.report).writePdf(QStringLiteral("/pasta-que-nao-existe/x.pdf"), &error));
    EXPECT_EQ(error, QStringLiteral("Não foi possível criar o arquivo x.pdf. A pasta não existe."));
}

// Printing to a file: the whole report lands under the chosen name with nothing beside it; a
// name the file cannot take is told with the reason, and the file of that name stays as it was.
TEST(PreviewWindow, PrintingToAFilePutsOnlyAWholeFileInPlace)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder dir;
    PagesReport r(3);
    // Printing to a PDF file lets the test count the pages that were printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("impresso.pdf")));
    // printReport is static and needs no window; it returns whether the whole report reached the
    // printer.
    ASSERT_TRUE(ui::PreviewWindow::printReport(r.report, printer));
    EXPECT_EQ(testing_support::pdfPageCount(dir.file(QStringLiteral("impresso.pdf"))), 3);
    // After printing, the printer still names the file that was chosen.
    EXPECT_EQ(printer.outputFileName(), dir.file(QStringLiteral("impresso.pdf")));
    // Listing hidden files too shows that no temporary file is left beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"impresso.pdf"});
    EXPECT_TRUE(services.dialogs->messages.empty());

    // A folder already takes the name pasta.pdf, so no file of that name can be created there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.pdf")));
    printer.setOutputFileName(dir.file(QStringLiteral("pasta.pdf")));
    // The failure is returned and also shown in one message with its reason, and impresso.pdf
    // stays the only file.
    EXPECT_FALSE(ui::PreviewWindow::printReport(r.report, printer));
    EXPECT_EQ(services.dialogs->texts(),
              QStringList{"Não foi possível criar o arquivo pasta.pdf. Já existe uma pasta com esse nome."});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"impresso.pdf"});
}

TEST(PreviewWindow, BelongsToTheMainWindowAndFitsTheScreen)
{
    testing_support::ServiceScope services;
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    main.setGeometry(10, 10, 600, 400);
    main.show();
    Report r(QStringLiteral("Teste"));
    QPrinter printer;
    // The program's previewer gives it the active window, else the main window, as owner.
    ui::PreviewWindow w(r, 1, &printer, app::ui::dono());
    // The owner becomes the window's parent, yet the preview is still a window of its own.
    EXPECT_EQ(w.parentWidget(), &main);
    EXPECT_TRUE(w.isWindow());
    // The page-high preview (900 x 1000) shrinks to the screen it opens on.
    const QRect area = main.screen()->availableGeometry();
    // The size check only means something on a screen shorter than the 1000-high preview.
    ASSERT_LT(area.height(), 1000);
    w.show();
    // Once shown, the whole frame, title bar included, lies inside the available area.
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    EXPECT_LT(w.height(), 1000);
    // The native window is transient for the main window's, so the system keeps it tied to its
    // owner.
    EXPECT_EQ(w.windowHandle()->transientParent(), main.windowHandle());
}
