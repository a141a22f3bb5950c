/*
 * Encodes the bytes as a QR symbol with libqrencode and paints its dark modules into a one-bit
 * image with a white margin around it.
 */
#include "draw/CodigoQR.h"

#include <qrencode.h>

#include <memory>

namespace draw
{

QImage codigoQR(const QByteArray& texto)
{
    // The unique_ptr frees the symbol with QRcode_free on every return. A null result, such as
    // text too long for any version, gives a null image.
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
        QRcode_encodeData(int(texto.size()), reinterpret_cast<const unsigned char*>(texto.constData()), 0,
                          QR_ECLEVEL_M),
        QRcode_free);
    if (!qr) return {};
    constexpr int Margem = 4;
    const int n = qr->width;
    QImage img(n + 2 * Margem, n + 2 * Margem, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Index 0 of the colour table is white, so the fill clears the image. Only modules whose low
    // data bit is set become index 1, black.
    img.fill(0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1) img.setPixel(x + Margem, y + Margem, 1);
    return img;
}

} // namespace draw
