#pragma once

#include "emission/ui/DesignerWindow.h"

namespace emission::ui
{

class CountBox;

// "1 cartela com 1 a 2 quadros em 1/3 de folha": two boards on a third of a landscape sheet,
// with the counts of card-number blocks and of check strips.
class TFormVar23 : public DesignerWindow
{
    Q_OBJECT
public:
    TFormVar23(Emissao& emissao, QWidget* owner);
    void EditNNExit();
    void EditMCExit();

protected:
    void syncExtras() override;
    void takeExtras() override;

private:
    CountBox* m_nn = nullptr;
    CountBox* m_mc = nullptr;
};

} // namespace emission::ui
