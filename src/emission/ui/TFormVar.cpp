/*
 * Builds the nine-board designer window, adding only the "Visualiza" and "Emite" buttons before
 * FormCreate.
 */
#include "emission/ui/TFormVar.h"

namespace emission::ui
{

TFormVar::TFormVar(Emissao& emissao, QWidget* owner) : DesignerWindow(DesignerKind::Var, emissao, owner)
{
    addButton("ButtonVis", QStringLiteral("Visualiza"), Designer::Sender::Visualiza);
    addButton("ButtonOK", QStringLiteral("Emite"), Designer::Sender::Emite);
    FormCreate();
}

} // namespace emission::ui
