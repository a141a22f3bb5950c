#pragma once

#include "report/Renderer.h"

#include <QString>

namespace report
{

class Report;

// What a preview is for: a report the operator may print or save from the preview itself, or
// the look at the first sheets before a run that the caller prints afterwards (its own print
// confirmation follows, so the preview offers no printing of its own).
enum class PreviewPurpose { Report, BeforePrint };

// The seam through which windows preview and print a report. The program installs the one
// with the preview window and the printer dialog (report/ui); the command-line tool installs
// one that writes PDF files; tests install a scripted one.
class PreviewService
{
public:
    virtual ~PreviewService() = default;
    // Shows the report laid out up to the page limit (0: every page) until the operator closes
    // the preview.
    virtual void preview(Report& report, int pageLimit, PreviewPurpose purpose = PreviewPurpose::Report) = 0;
    // The printer choice. False when the operator cancelled it (the previous printer stays).
    virtual bool choosePrinter(Report& report) = 0;
    // Prints the whole report on the chosen printer. False when it could not.
    virtual bool print(Report& report) = 0;
};

PreviewService& previewer();
// Takes ownership; nullptr puts the silent one back (previews nothing, prints nothing).
void installPreviewer(PreviewService* service);

// Previews nothing; print() writes the whole report to a PDF file. With a path ending in a
// number pattern "%1", each printed report takes the next number.
class PdfPreviewer : public PreviewService
{
public:
    explicit PdfPreviewer(QString path) : m_path(std::move(path)) {}
    void preview(Report&, int, PreviewPurpose) override {}
    bool choosePrinter(Report&) override { return true; }
    bool print(Report& report) override;
    int printed() const { return m_printed; }
    QString lastError() const { return m_error; }
    // Where the progress of a run goes (caption: the report's name, text: "Gravando a folha");
    // none by default. A progress that answers false cancels the run and leaves no file.
    using ProgressMaker = std::function<Renderer::Progress(const QString& caption, const QString& text)>;
    void setProgress(ProgressMaker make) { m_progress = std::move(make); }

private:
    QString m_path;
    QString m_error;
    int m_printed = 0;
    ProgressMaker m_progress;
};

// The name a report goes by with the operator: its Portuguese title.
QString documentName(const Report& report);
// A file name made from the title ("12 cartelas por folha.pdf"), without characters that file
// systems refuse.
QString defaultPdfName(const Report& report);

} // namespace report
