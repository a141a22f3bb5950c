#include "emission/Barcode.h"

#include "cards/CardRecord.h"

#include <cstring>

namespace emission
{

namespace
{
// Five elements per digit, 1 for wide.
constexpr const char* kPatterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                       "10100", "01100", "00011", "10010", "01010"};
} // namespace

QByteArray barcodeElements(const QString& digits)
{
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QByteArray();
    QString d = digits;
    if (d.size() % 2 == 1) d.prepend(QLatin1Char('0'));
    QByteArray widths("\1\1\1\1"); // start: bar, space, bar, space, all narrow
    for (int i = 0; i + 1 < d.size(); i += 2) {
        const char* bars = kPatterns[d.at(i).unicode() - '0'];
        const char* spaces = kPatterns[d.at(i + 1).unicode() - '0'];
        for (int e = 0; e < 5; ++e) {
            widths.append(bars[e] == '1' ? '\3' : '\1');
            widths.append(spaces[e] == '1' ? '\3' : '\1');
        }
    }
    widths.append("\3\1\1"); // stop: wide bar, narrow space, narrow bar
    return widths;
}

QImage GeraImagemBarra(const QString& digits)
{
    const QByteArray widths = barcodeElements(digits);
    if (widths.isEmpty()) return QImage();
    int width = 0;
    for (char w : widths)
        width += w;
    QImage image(width, 50, QImage::Format_RGB32);
    // One row drawn, then copied down: every column is one colour from top to bottom.
    auto* row = reinterpret_cast<quint32*>(image.scanLine(0));
    int x = 0;
    for (int i = 0; i < widths.size(); ++i)
        for (int k = 0; k < widths.at(i); ++k, ++x)
            row[x] = i % 2 == 0 ? 0xff000000u : 0xffffffffu;
    for (int y = 1; y < 50; ++y)
        memcpy(image.scanLine(y), row, std::size_t(width) * 4);
    return image;
}

QString sheetCode(int first, int last)
{
    return cards::fiveDigits(first) + cards::fiveDigits(last);
}

} // namespace emission
