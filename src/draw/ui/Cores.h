#pragma once

#include <QColor>

// The colours of the draw windows: balls and card cells share one look for "not drawn", "drawn"
// and "last ball drawn".
namespace draw::ui::cores
{

inline QColor navy()
{
    return QColor(0x00, 0x00, 0x80);
}
inline QColor face()
{
    return QColor(0xF0, 0xF0, 0xF0);
} // window face
inline QColor claro()
{
    return QColor(0xE3, 0xE3, 0xE3);
} // light 3-D grey
inline QColor vermelho()
{
    return QColor(0xFF, 0x20, 0x20);
}
inline QColor preto()
{
    return QColor(0x10, 0x10, 0x10);
}
inline QColor roxo()
{
    return QColor(0x80, 0x00, 0x80);
}
inline QColor branco()
{
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor marrom()
{
    return QColor(0x80, 0x00, 0x00);
} // maroon
inline QColor verde()
{
    return QColor(0x00, 0x96, 0x28);
}
inline QColor amarelo()
{
    return QColor(0xFF, 0xFF, 0x80);
}
inline QColor cinzaTela()
{
    return QColor(0xD4, 0xD4, 0xD4);
} // draw screen background

} // namespace draw::ui::cores
