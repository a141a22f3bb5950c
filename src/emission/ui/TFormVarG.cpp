/*
 * Builds the six-board designer window with one count box for card-number blocks. Leaving the box
 * copies its text into the designer, runs the designer's EditNNExit on it, and then syncs the
 * window back from the designer.
 */
#include "emission/ui/TFormVarG.h"

#include "emission/ui/CountBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace emission::ui
{

TFormVarG::TFormVarG(Emissao& emissao, QWidget* owner) : DesignerWindow(DesignerKind::VarG, emissao, owner)
{
    auto* caption = new QLabel(QStringLiteral("Quantidade de numeração de cartela/Código de barras:"), this);
    caption->setWordWrap(true);
    m_nn = new CountBox("EditNN", this);
    caption->setBuddy(m_nn);
    m_nn->exited = [this](const QString&) { EditNNExit(); };
    extras()->addWidget(caption);
    extras()->addWidget(m_nn);
    addButton("ButtonVis", QStringLiteral("Visualiza"), Designer::Sender::Visualiza);
    addButton("ButtonOK", QStringLiteral("Emite"), Designer::Sender::Emite);
    FormCreate();
}

void TFormVarG::EditNNExit()
{
    // The text must reach the designer before its EditNNExit runs, because that step works on the
    // designer's field.
    takeExtras();
    designer().EditNNExit();
    sync();
}

void TFormVarG::syncExtras()
{
    m_nn->setText(designer().editNN);
}

void TFormVarG::takeExtras()
{
    designer().editNN = m_nn->text();
}

} // namespace emission::ui
