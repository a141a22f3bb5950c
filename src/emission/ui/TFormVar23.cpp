/*
 * Builds the designer window for two boards on a third of a landscape sheet. It has two count
 * boxes, one for card-number blocks and one for check strips. Leaving either box copies both into
 * the designer, runs the designer's matching exit step, and then syncs the window back.
 */
#include "emission/ui/TFormVar23.h"

#include "emission/ui/CountBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace emission::ui
{

TFormVar23::TFormVar23(Emissao& emissao, QWidget* owner) : DesignerWindow(DesignerKind::Var23, emissao, owner)
{
    // Each box gets a wrapping caption that has the box as its buddy, and both are added to the
    // extras area in order.
    auto box = [this](const QString& text, const char* name) {
        auto* caption = new QLabel(text, this);
        caption->setWordWrap(true);
        auto* b = new CountBox(name, this);
        caption->setBuddy(b);
        extras()->addWidget(caption);
        extras()->addWidget(b);
        return b;
    };
    m_nn = box(QStringLiteral("Quantidade de numeração de cartela/Código de barras"), "EditNN");
    m_mc = box(QStringLiteral("Número de exibições de matriz de conferência"), "EditMC");
    m_nn->exited = [this](const QString&) { EditNNExit(); };
    m_mc->exited = [this](const QString&) { EditMCExit(); };
    addButton("ButtonVis", QStringLiteral("Visualiza"), Designer::Sender::Visualiza);
    addButton("ButtonOK", QStringLiteral("Emite"), Designer::Sender::Emite);
    FormCreate();
}

void TFormVar23::EditNNExit()
{
    // Both boxes are copied into the designer, not only the one just left, so the designer's exit
    // step also sees the other box's pending text.
    takeExtras();
    designer().EditNNExit();
    sync();
}

void TFormVar23::EditMCExit()
{
    // The copy must come before the designer's exit step, which works on the designer's fields
    // rather than on the boxes.
    takeExtras();
    designer().EditMCExit();
    sync();
}

void TFormVar23::syncExtras()
{
    // syncExtras and takeExtras move the same two fields in opposite directions.
    m_nn->setText(designer().editNN);
    m_mc->setText(designer().editMC);
}

void TFormVar23::takeExtras()
{
    designer().editNN = m_nn->text();
    designer().editMC = m_mc->text();
}

} // namespace emission::ui
