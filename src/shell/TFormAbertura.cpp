/*
 * A fixed 541 x 531 borderless splash window at 200, 70. Its paint covers every pixel with the
 * shared splash drawing, so it is marked opaque.
 */
#include "shell/TFormAbertura.h"

#include "shell/TilePictures.h"

#include <QPainter>

namespace shell
{

TFormAbertura::TFormAbertura(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormAbertura"));
    setFixedSize(541, 531);
    move(200, 70);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFormAbertura::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintSplashPicture(p, QRectF(rect()));
}

} // namespace shell
