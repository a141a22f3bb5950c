#include "app/ui/Janelas.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace app::ui
{

QWidget* janelaPrincipal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm")) return w;
    return nullptr;
}

QWidget* dono()
{
    if (QWidget* w = QApplication::activeWindow()) return w;
    return janelaPrincipal();
}

void ajustaSobreDono(QWidget* janela)
{
    QWidget* owner = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : janela->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager adds is not known before the first show: keep room for it
    // (move() places the frame's corner, so the title bar is inside the room kept).
    const QSize frame(8, 40);
    if (!janela->testAttribute(Qt::WA_Resized)) janela->adjustSize(); // its layout's size
    const QSize size = janela->size().boundedTo(area.size() - frame);
    if (size != janela->size()) {
        // Even a window of fixed size shrinks to the screen.
        janela->setMinimumSize(janela->minimumSize().boundedTo(size));
        janela->resize(size);
    }
    const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
    QRect r(QPoint(), size + frame);
    r.moveCenter(centre);
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    janela->move(r.topLeft());
}

void abreJanela(QWidget* janela)
{
    if (!janela->isVisible() && !janela->property("tombolariaPosta").toBool()) {
        ajustaSobreDono(janela);
        janela->setProperty("tombolariaPosta", true);
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

namespace
{

class EnterNoBotao : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A key that no control of the window took comes to the window itself.
        if (e->type() == QEvent::KeyPress && o == parent())
            return enterNoBotao(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
        return false;
    }
};

} // namespace

bool enterNoBotao(QWidget* dentro, QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    auto* b = qobject_cast<QPushButton*>(dentro->window()->focusWidget());
    if (!b || !b->isEnabled() || !b->isVisible() || !(b == dentro || dentro->isAncestorOf(b))) return false;
    b->click();
    return true;
}

void enterAcionaBotao(QWidget* janela)
{
    if (janela->findChild<QObject*>(QStringLiteral("EnterNoBotao"), Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new EnterNoBotao(janela);
    filtro->setObjectName(QStringLiteral("EnterNoBotao"));
    janela->installEventFilter(filtro);
}

void fechaComEsc(QWidget* janela)
{
    enterAcionaBotao(janela);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
    esc->setContext(Qt::WindowShortcut);
    QObject::connect(esc, &QShortcut::activated, janela, &QWidget::close);
}

void alternaTelaCheia(QWidget* janela)
{
    if (janela->isFullScreen())
        janela->showNormal();
    else
        janela->showFullScreen();
}

} // namespace app::ui
