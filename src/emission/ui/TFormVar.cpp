#include "emission/ui/TFormVar.h"

namespace emission::ui
{

TFormVar::TFormVar(QWidget* owner) : DesignerWindow(DesignerKind::Var, owner)
{
    addButton("ButtonVis", QStringLiteral("Visualiza"), Designer::Sender::Visualiza);
    addButton("ButtonOK", QStringLiteral("Emite"), Designer::Sender::Emite);
    FormCreate();
}

} // namespace emission::ui
