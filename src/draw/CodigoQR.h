#pragma once

#include <QByteArray>
#include <QImage>

namespace draw
{

// The QR code of a text (an address for the players' phones): byte mode, error correction M,
// the smallest version that holds it. One pixel per module, black on white, with the quiet zone
// of four modules around it; a null image when the text does not fit.
QImage codigoQR(const QByteArray& texto);

} // namespace draw
