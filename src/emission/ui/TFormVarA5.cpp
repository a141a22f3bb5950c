/*
 * Builds the half-sheet designer window with a paper choice: two cards on landscape A4, or one
 * card on portrait A5. The choice is kept in the designer's paperA4 flag.
 */
#include "emission/ui/TFormVarA5.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace emission::ui
{

TFormVarA5::TFormVarA5(Emissao& emissao, QWidget* owner) : DesignerWindow(DesignerKind::VarA5, emissao, owner)
{
    m_a4 = new QRadioButton(QStringLiteral("2 cartelas em folha A4 paisagem"), this);
    m_a4->setObjectName(QStringLiteral("RB2A4"));
    m_a5 = new QRadioButton(QStringLiteral("1 cartela em folha A5 retrato"), this);
    m_a5->setObjectName(QStringLiteral("RB1A5"));
    extras()->addWidget(m_a4);
    extras()->addWidget(m_a5);
    addButton("ButtonVis", QStringLiteral("Visualiza"), Designer::Sender::Visualiza);
    addButton("ButtonEmite", QStringLiteral("Emite"), Designer::Sender::Emite);
    FormCreate();
}

void TFormVarA5::syncExtras()
{
    (designer().paperA4 ? m_a4 : m_a5)->setChecked(true);
}

void TFormVarA5::takeExtras()
{
    // Only the A4 button is read; A5 is taken as its opposite.
    designer().paperA4 = m_a4->isChecked();
}

} // namespace emission::ui
