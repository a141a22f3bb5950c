#pragma once

#include "emission/ui/DesignerWindow.h"

namespace emission::ui
{

// "1 cartela com 1 a 9 quadros": nine boards, two card-number blocks, the check strip, the stub.
class TFormVar : public DesignerWindow
{
    Q_OBJECT
public:
    TFormVar(Emissao& emissao, QWidget* owner);
};

} // namespace emission::ui
