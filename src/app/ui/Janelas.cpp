#include "app/ui/Janelas.h"

#include <QApplication>
#include <QGuiApplication>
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

void fechaComEsc(QWidget* janela)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
    esc->setContext(Qt::WindowShortcut);
    QObject::connect(esc, &QShortcut::activated, janela, &QWidget::close);
}

} // namespace app::ui
