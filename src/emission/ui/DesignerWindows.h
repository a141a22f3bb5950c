#pragma once

#include "emission/DesignerParams.h"

#include <QObject>
#include <QPointer>
#include <map>

class QWidget;

namespace emission
{
class Emissao;
}

namespace emission::ui
{

class DesignerWindow;

// The designer windows of a main window: the four of the "Cartelas com quadros alocáveis" tab
// are made at once (each loads its positions file), TFormDVar at the first emission of its
// model. Installs the hand-over of the emission context to them while it lives; the windows go
// with it.
class DesignerWindows : public QObject
{
    Q_OBJECT
public:
    DesignerWindows(Emissao& emissao, QWidget* owner, QObject* parent);
    ~DesignerWindows() override;

    DesignerWindow* window(DesignerKind kind);

private:
    Emissao& m_emissao;
    QPointer<QWidget> m_owner;
    std::map<DesignerKind, QPointer<DesignerWindow>> m_windows;
};

} // namespace emission::ui
