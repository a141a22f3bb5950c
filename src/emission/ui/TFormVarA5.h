#pragma once

#include "emission/ui/DesignerWindow.h"

class QRadioButton;

namespace emission::ui
{

// "1 cartela com 1 a 9 quadros em 1/2 folha": as TFormVar on half a sheet, with the paper choice.
class TFormVarA5 : public DesignerWindow
{
    Q_OBJECT
public:
    TFormVarA5(Emissao& emissao, QWidget* owner);

protected:
    void syncExtras() override;
    void takeExtras() override;

private:
    QRadioButton* m_a4 = nullptr;
    QRadioButton* m_a5 = nullptr;
};

} // namespace emission::ui
