/*
 * Keeps one designer window per DesignerKind, made on first request by window() and held as a
 * QPointer. The constructor builds four kinds at once and gives the emission context a hand-over.
 * The hand-over opens the window named by a model's designer parameters with the board count, and
 * does nothing for a model without parameters. The destructor withdraws the hand-over before
 * deleting the windows.
 */
#include "emission/ui/DesignerWindows.h"

#include "emission/Emissao.h"
#include "emission/SheetModel.h"
#include "emission/ui/TFormDVar.h"
#include "emission/ui/TFormVar.h"
#include "emission/ui/TFormVar23.h"
#include "emission/ui/TFormVarA5.h"
#include "emission/ui/TFormVarG.h"

namespace emission::ui
{

DesignerWindows::DesignerWindows(Emissao& emissao, QWidget* owner, QObject* parent)
    : QObject(parent), m_emissao(emissao), m_owner(owner)
{
    for (DesignerKind k : {DesignerKind::Var, DesignerKind::VarA5, DesignerKind::VarG, DesignerKind::Var23})
        window(k);
    m_emissao.setDesignerHandOver([this](const SheetModel& model, int boards) {
        if (const DesignerParams* params = designerParamsFor(model.name))
            if (DesignerWindow* w = window(params->kind)) w->abre(boards);
    });
}

DesignerWindows::~DesignerWindows()
{
    // Withdrawn first, so the context can no longer call into this object or its windows once they
    // are gone.
    m_emissao.setDesignerHandOver(nullptr);
    // The designers work on the context's forms and cards: they do not outlive it.
    for (auto& [kind, w] : m_windows)
        delete w.data();
}

DesignerWindow* DesignerWindows::window(DesignerKind kind)
{
    QPointer<DesignerWindow>& w = m_windows[kind];
    // A QPointer turns null when its window is deleted elsewhere, so the next request builds a
    // fresh one.
    if (w) return w;
    switch (kind) {
    case DesignerKind::Var:
        w = new TFormVar(m_emissao, m_owner);
        break;
    case DesignerKind::VarA5:
        w = new TFormVarA5(m_emissao, m_owner);
        break;
    case DesignerKind::VarG:
        w = new TFormVarG(m_emissao, m_owner);
        break;
    case DesignerKind::Var23:
        w = new TFormVar23(m_emissao, m_owner);
        break;
    case DesignerKind::DVar:
        w = new TFormDVar(m_emissao, m_owner);
        break;
    }
    return w;
}

} // namespace emission::ui
