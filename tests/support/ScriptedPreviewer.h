#pragma once

#include "report/PreviewService.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A scripted preview service: records every preview, printer choice and print, lays each
// report out as the real one would (so the hooks run; prints show their progress through the
// dialog service), and can keep the printed pages as pictures or write them to a PDF file.
namespace testing_support
{

struct PreviewCall {
    QString report; // the report's name
    int pageLimit = 0;
    int pages = 0; // pages laid out
    report::PreviewPurpose purpose = report::PreviewPurpose::Report;
    QString title; // the report's title, as the operator sees it
};

class ScriptedPreviewer : public report::PreviewService
{
public:
    std::vector<PreviewCall> previews;
    std::vector<PreviewCall> prints;
    int printerChoices = 0;
    std::deque<bool> printerAnswers; // answers to choosePrinter(); true when empty
    QString pdfPath;                 // when set, each print also writes this PDF file
    double imageDpi = 0;             // when set, each print keeps its pages as pictures
    std::vector<QImage> printedPages;
    // Runs while a preview is open (as the operator would act while the preview window shows).
    std::function<void()> duringPreview;
    // Told of every element a print with pictures (imageDpi) puts on paper, with its report.
    std::function<void(const report::Report&, const report::Element&, int page, const QRectF& onPaper)>
        placed;

    void preview(report::Report& report, int pageLimit, report::PreviewPurpose purpose) override;
    bool choosePrinter(report::Report& report) override;
    bool print(report::Report& report) override;
};

// Installs a scripted previewer for one test and the silent one afterwards.
struct PreviewScope {
    ScriptedPreviewer* previewer;
    PreviewScope();
    ~PreviewScope();
};

} // namespace testing_support
