#pragma once

#include "report/Report.h"

#include <memory>
#include <vector>

namespace report
{
class MemoryDataSource;
}

namespace empresarial
{

struct Empresa;

// The company list: A4 portrait with 10 mm margins, the title "Bingo Empresarial - Listagem
// das 75 empresas", the column titles, then one framed line per company in ball order.
// Made where it is printed, for that print.
class TFormEmp : public report::Report
{
public:
    TFormEmp();
    ~TFormEmp() override;
    void setEmpresas(const std::vector<Empresa>& empresas);

private:
    std::unique_ptr<report::MemoryDataSource> m_source;
};

} // namespace empresarial
