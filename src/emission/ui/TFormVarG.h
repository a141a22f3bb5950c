#pragma once

#include "emission/ui/DesignerWindow.h"

namespace emission::ui
{

class CountBox;

// "1 cartela com 1 a 6 quadros ": six large boards on A4, with the count of card-number blocks.
class TFormVarG : public DesignerWindow
{
    Q_OBJECT
public:
    TFormVarG(Emissao& emissao, QWidget* owner);
    void EditNNExit();

protected:
    void syncExtras() override;
    void takeExtras() override;

private:
    CountBox* m_nn = nullptr;
};

} // namespace emission::ui
