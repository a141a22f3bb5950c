#pragma once

#include "emission/DesignerParams.h"

#include <QObject>
#include <QPointer>
#include <map>

class QWidget;

namespace emission::ui
{

class DesignerWindow;

// The designer windows of a main window: the four of the "Cartelas com quadros alocáveis" tab
// are made at once (each loads its positions file), TFormDVar at the first emission of its
// model. Installs the emission request's hand-over to them while it lives.
class DesignerWindows : public QObject
{
    Q_OBJECT
public:
    DesignerWindows(QWidget* owner, QObject* parent);
    ~DesignerWindows() override;

    DesignerWindow* window(DesignerKind kind);

private:
    QPointer<QWidget> m_owner;
    std::map<DesignerKind, QPointer<DesignerWindow>> m_windows;
};

} // namespace emission::ui
