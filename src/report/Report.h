#pragma once

#include "report/Band.h"
#include "report/PageSetup.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report
{

class DataSource;

// A banded report: a page, its bands with their named elements, and the records it walks.
// Forms build one in code and keep it; the renderer lays it out and paints it page by page.
class Report
{
public:
    explicit Report(const QString& name = QString());
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;  // the form's name (TFormCar, ...)
    QString title; // the document title given to printers and PDF files
    PageSetup page;
    // Detail columns: the printable width is split into this many columns, filled down and
    // then across.
    int columns = 1;
    double columnSpacing = 0;
    // The form is laid out at this zoom: at 0.6 a layout unit prints 1/0.6 units large, so a
    // band 669 units high fills an A4 page.
    double scale = 1.0;

    Band& addBand(BandKind kind, const QString& name, double height);
    Band* band(const QString& name) const;
    Band* firstBand(BandKind kind) const;
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    // An element of any band, by name (without regard to case).
    Element* element(const QString& name) const;

    // How a whole run of the report to a printer or a file ended: where it went (the printer's
    // name or the file), the pages painted, and whether it was complete (false: cancelled or
    // failed on the way). Whoever prints or writes a whole report tells it (tellRunEnded).
    struct RunEnd {
        QString destination;
        int pages = 0;
        bool complete = false;
    };
    std::function<void(const RunEnd&)> runEnded;

    // The records (not owned). Without one, the detail band prints once.
    void setDataSource(DataSource* source) { m_source = source; }
    DataSource* dataSource() const { return m_source; }

private:
    std::vector<std::unique_ptr<Band>> m_bands;
    DataSource* m_source = nullptr;
};

} // namespace report
