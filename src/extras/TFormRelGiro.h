#pragma once

#include "report/Report.h"
#include "report/WorkFileDataSource.h"

#include <memory>

namespace extras
{

class Giro;

// The printed spin list: US Letter portrait, a framed header with the title, the printing date
// and a grey heading bar, then one framed line per prize. Printed even when the list is empty.
class TFormRelGiro : public report::Report
{
public:
    TFormRelGiro();
    // The list to print (in prize order); the printing date is taken now.
    void setList(Giro& giro);

private:
    std::unique_ptr<report::WorkFileDataSource> m_source;
};

} // namespace extras
