#pragma once

#include "report/PreviewService.h"

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;

namespace report
{
class Report;
}

namespace report::ui
{

// The preview of a report: its pages up to the page limit, zoom, printing the whole report
// (not before a run its caller prints afterwards) and saving it as a PDF file.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    PreviewWindow(Report& report, int pageLimit, QPrinter* printer, QWidget* parent = nullptr,
                  PreviewPurpose purpose = PreviewPurpose::Report);

    // Prints the whole report on the printer with a progress window; false when painting could
    // not start or the operator cancelled (a cancelled print to a file leaves no file).
    static bool printReport(Report& report, QPrinter& printer);
    // The same without telling the report's runEnded hook; *pages: the pages painted.
    static bool printWhole(Report& report, QPrinter& printer, int* pages);
    // Where "Salvar como PDF" proposes the file (the program folder).
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }

private:
    void savePdf();
    void printAll();

    Report& m_report;
    int m_pageLimit;
    QPrinter* m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QString m_pdfFolder;
};

// Installs the preview service of the program: this window, the printer dialog and printing;
// PDF files are proposed in pdfFolder (the program folder).
void installPreviewWindow(const QString& pdfFolder);

} // namespace report::ui
