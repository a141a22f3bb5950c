#pragma once

#include "report/DataSource.h"
#include "report/Report.h"

#include <QDateTime>
#include <memory>

namespace fechamento
{

struct Fechamento;

// The printed closing "Fechamento do evento": A4 portrait, 12 mm clear of the paper's edge. One
// line a record: each section's title, its column heading, its rows and total; a section that
// runs over a page gets its column heading again at the top of the next.
class TFormFechamento : public report::Report
{
public:
    TFormFechamento();
    // The closing to print; emitted: the date and time printed in the heading.
    void setFechamento(const Fechamento& f, const QDateTime& emitted);

private:
    std::unique_ptr<report::MemoryDataSource> m_rows;
};

} // namespace fechamento
