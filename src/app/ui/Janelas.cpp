/*
 * Places the program's secondary windows on screen and gives them keyboard habits. A window's
 * owner is its parent's top-level window, and the screen used is the owner's, else the window's,
 * else the primary one. ajustaSobreDono centres a window on its owner inside the available area.
 * lugarForaDe and ajustaForaDe instead look for room beside a protected rectangle. abreJanela
 * places a window only on its first opening. The Enter and Esc helpers attach a filter object and
 * a shortcut as children of the window.
 */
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
    // The first top-level widget with that object name is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm")) return w;
    return nullptr;
}

QWidget* dono()
{
    if (QWidget* w = QApplication::activeWindow()) return w;
    return janelaPrincipal();
}

namespace
{
// The frame the window manager adds is not known before the first show: room is kept for it
// (move() places the frame's corner, so the title bar is inside the room kept).
const QSize Moldura(8, 40);

QWidget* donoDe(QWidget* janela)
{
    // A window without a parent has no owner, and the callers then centre it on the screen's area.
    return janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
}

QScreen* telaDe(QWidget* janela)
{
    QWidget* owner = donoDe(janela);
    QScreen* screen = owner ? owner->screen() : janela->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}
} // namespace

QRect lugarForaDe(const QRect& area, const QPoint& centro, const QRect& protegido, const QSize& quer,
                  const QSize& minimo)
{
    const QRect p = protegido.intersected(area);
    if (p.isEmpty()) return {};
    // The bands are below, above, right and left of the protected part, each spanning the whole
    // area the other way. A band is empty when the protected part reaches that edge of the area.
    const QRect bandas[] = {QRect(QPoint(area.left(), p.bottom() + 1), area.bottomRight()),
                            QRect(area.topLeft(), QPoint(area.right(), p.top() - 1)),
                            QRect(QPoint(p.right() + 1, area.top()), area.bottomRight()),
                            QRect(area.topLeft(), QPoint(p.left() - 1, area.bottom()))};
    QRect melhor;
    long long maior = -1;
    for (const QRect& b : bandas) {
        if (b.isEmpty()) continue;
        // Room for the frame is counted in the band. For example, quer 600x400 in a 1920x300 band
        // gives s 608x300, so the client keeps 600x260, which is then checked against minimo.
        const QSize s = (quer + Moldura).boundedTo(b.size());
        if (s.width() - Moldura.width() < minimo.width() || s.height() - Moldura.height() < minimo.height())
            continue;
        // The comparison is strict, so on equal sizes the earlier band wins, in the order below,
        // above, right, left.
        if (1LL * s.width() * s.height() <= maior) continue;
        maior = 1LL * s.width() * s.height();
        QRect r(QPoint(), s);
        r.moveCenter(centro);
        // A QRect's right is left+width-1, so right+1-width is the last left edge that still fits.
        // The bound is never below the band's left because s was bounded to the band.
        r.moveLeft(std::clamp(r.left(), b.left(), b.right() + 1 - r.width()));
        r.moveTop(std::clamp(r.top(), b.top(), b.bottom() + 1 - r.height()));
        melhor = r;
    }
    return melhor;
}

bool ajustaForaDe(QWidget* janela, const QRect& protegido, const QSize& minimo, QRect area)
{
    if (area.isEmpty())
        if (QScreen* screen = telaDe(janela)) area = screen->availableGeometry();
    QWidget* owner = donoDe(janela);
    if (!janela->testAttribute(Qt::WA_Resized)) janela->adjustSize();
    // The size the window asks for is the one it had before any band shrank it.
    QVariant pedido = janela->property("tombolariaTamanho");
    // The size is stored on the first call, so later calls still ask for the full size after a
    // band has shrunk the window.
    if (!pedido.isValid()) janela->setProperty("tombolariaTamanho", pedido = janela->size());
    const QPoint centro = owner ? owner->frameGeometry().center() : area.center();
    const QRect r = lugarForaDe(area, centro, protegido, pedido.toSize(), minimo);
    if (r.isEmpty()) {
        // With no room beside the protected area the window is centred as usual, and it may then
        // cover that area.
        ajustaSobreDono(janela);
        return false;
    }
    const QSize size = r.size() - Moldura;
    // The minimum size is only lowered, so resize can shrink a window whose minimum was larger.
    janela->setMinimumSize(janela->minimumSize().boundedTo(size));
    janela->resize(size);
    janela->move(r.topLeft());
    return true;
}

double escalaDaFonte(const QWidget* w)
{
    const double base = QApplication::font().pointSizeF(), propria = w->font().pointSizeF();
    // For example, 7.5 points against 10 gives 0.75. A font sized in pixels has pointSizeF -1,
    // which gives 1.
    return base > 0 && propria > 0 ? propria / base : 1.0;
}

void ajustaSobreDono(QWidget* janela)
{
    QWidget* owner = donoDe(janela);
    QScreen* screen = telaDe(janela);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = Moldura;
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
    // The property keeps the operator's placement after the window is hidden and shown again.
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
    // Any modifier other than the keypad's leaves the key alone, so Shift+Enter and Ctrl+Enter
    // pass through.
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    auto* b = qobject_cast<QPushButton*>(dentro->window()->focusWidget());
    if (!b || !b->isEnabled() || !b->isVisible() || !(b == dentro || dentro->isAncestorOf(b))) return false;
    b->click();
    return true;
}

void enterAcionaBotao(QWidget* janela)
{
    // The object name marks the filter, so a second call installs no second one.
    if (janela->findChild<QObject*>(QStringLiteral("EnterNoBotao"), Qt::FindDirectChildrenOnly)) return;
    auto* filtro = new EnterNoBotao(janela);
    filtro->setObjectName(QStringLiteral("EnterNoBotao"));
    janela->installEventFilter(filtro);
}

void fechaComEsc(QWidget* janela)
{
    enterAcionaBotao(janela);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
    // With WindowShortcut, Esc works from any control of the window.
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
