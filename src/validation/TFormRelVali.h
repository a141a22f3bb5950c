#pragma once

#include "report/DataSource.h"
#include "report/Report.h"
#include "validation/ValidatedList.h"

#include <functional>
#include <memory>
#include <vector>

namespace validation
{

// The printed list of validated cards: A4 portrait, one line per card with its lot, launch and
// 24 numbers, the order's caption in the page header and the total at the end.
class TFormRelVali : public report::Report
{
public:
    TFormRelVali();
    // The records to list (numbers filled) and their order; the printing time is taken now.
    void setRecords(const std::vector<ValiRecord>& rows, ListOrder order);
    int recordCount() const { return m_count; }

private:
    class ListSource : public report::MemoryDataSource
    {
    public:
        using MemoryDataSource::MemoryDataSource;
        std::function<void()> onFirst;

    protected:
        bool moveFirst() override;
    };
    std::unique_ptr<ListSource> m_source;
    int m_count = 0;
    int m_page = 0;
};

} // namespace validation
