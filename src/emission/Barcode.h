#pragma once

#include <QImage>
#include <QString>

namespace emission
{

// GeraImagemBarra: the Interleaved 2 of 5 picture of a text of decimal digits. Narrow elements
// are 1 pixel wide, wide ones 3, the picture is 50 pixels high, bars black and spaces white.
// An odd count of digits gets a leading zero (a five-digit card text is encoded as six
// digits). A character that is not a digit gives no picture (a null image).
QImage GeraImagemBarra(const QString& digits);

// The elements of the code as widths (1 narrow, 3 wide), bars and spaces alternating from a
// bar: start pattern, interleaved digit pairs, stop pattern. Empty for a non-digit.
QByteArray barcodeElements(const QString& digits);

// The bar-code text of a sheet: the five-digit texts of its first and last card.
QString sheetCode(int first, int last);

} // namespace emission
