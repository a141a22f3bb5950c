#pragma once

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

// Small builders shared by the parts of the draw screen.
namespace draw::ui::monta
{

inline QFrame* painel(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::StyledPanel)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    return f;
}

inline QPushButton* botao(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

inline void pintaFundo(QWidget* w, const QColor& bg, const QColor& fg = QColor())
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::Base, bg);
    if (fg.isValid()) {
        pal.setColor(QPalette::WindowText, fg);
        pal.setColor(QPalette::Text, fg);
        pal.setColor(QPalette::ButtonText, fg);
    }
    w->setPalette(pal);
}

// A widget that keeps its room in its layout, shown or hidden, whatever it holds.
inline void guardaLugar(QWidget* w)
{
    QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

} // namespace draw::ui::monta
