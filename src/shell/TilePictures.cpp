/*
 * Draws the splash picture, the six tile pictures and the tile captions, using QPainter only.
 * paintTilePicture fits a square into the given rectangle and hands it, by tile, to one drawing
 * helper. The helpers place every shape as fractions of that square's side, so a picture scales
 * with its widget. The shared helpers ball and card are reused by the tile and splash drawings.
 * Both public painting functions save and restore the painter, so the caller's pen, brush and font
 * come back unchanged.
 */
#include "shell/TilePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace shell
{

using namespace app;

namespace
{

const QColor Ink(0x1f, 0x3a, 0x68);
// One colour per column letter, indexed 0 to 4, also reused for balls, wheel slices and the export
// arrow.
const QColor Columns[5] = {QColor(0x1e, 0x6f, 0xd9), QColor(0xd9, 0x2b, 0x2b), QColor(0xf2, 0xa9, 0x00),
                           QColor(0x2a, 0x9d, 0x4a), QColor(0x8e, 0x44, 0xad)};

// A bingo ball: a coloured sphere with a white disc holding the number.
void ball(QPainter& p, QPointF centre, qreal r, const QColor& colour, const QString& number)
{
    // The gradient's centre is shifted up and left and runs from lighter to darker, so the ball
    // looks lit from the upper left.
    QRadialGradient g(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r * 0.55, r * 0.55);
    QFont f = p.font();
    f.setBold(true);
    // The number's pixel size is at least 6. For r = 20 it is int(12.4) = 12.
    f.setPixelSize(qMax(6, int(r * 0.62)));
    p.setFont(f);
    p.setPen(Qt::black);
    // The text box is the ball's bounding square, so the number centres on the white disc.
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, number);
}

// A small card: the five letters over a 5 x 5 grid with the free centre.
void card(QPainter& p, const QRectF& r, bool withNumbers)
{
    // The outline is width / 90 thick but never under 1 pixel.
    p.setPen(QPen(Ink, qMax(1.0, r.width() / 90)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, r.width() / 20, r.width() / 20);
    // Six rows of height: one for the letters and five for the grid.
    const qreal cw = r.width() / 5, ch = r.height() / 6;
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, int(ch * 0.7)));
    p.setFont(f);
    const char* letters = "BINGO";
    for (int c = 0; c < 5; ++c) {
        const QRectF head(r.left() + c * cw, r.top(), cw, ch);
        // The 1-pixel inset leaves thin white gaps between the coloured heads.
        p.fillRect(head.adjusted(1, 1, -1, 0), Columns[c]);
        p.setPen(Qt::white);
        p.drawText(head, Qt::AlignCenter, QString(QLatin1Char(letters[c])));
    }
    f.setBold(false);
    f.setPixelSize(qMax(5, int(ch * 0.5)));
    p.setFont(f);
    // The centre value 0 is never drawn, because the centre cell always gets the star.
    static const int sample[5][5] = {{14, 28, 43, 46, 72},
                                     {5, 16, 38, 57, 66},
                                     {3, 25, 0, 53, 75},
                                     {9, 22, 40, 52, 74},
                                     {15, 19, 37, 48, 67}};
    for (int row = 0; row < 5; ++row)
        for (int c = 0; c < 5; ++c) {
            // Grid rows start one row down, below the letter heads.
            const QRectF cell(r.left() + c * cw, r.top() + (row + 1) * ch, cw, ch);
            p.setPen(QPen(QColor(0xb0, 0xb8, 0xc8), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
            if (row == 2 && c == 2) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0xf2, 0xa9, 0x00));
                const qreal s = qMin(cw, ch) * 0.32;
                QPainterPath star;
                for (int i = 0; i < 10; ++i) {
                    // Ten points alternate between radius s and 0.45 s, 36 degrees apart, starting
                    // straight up, which traces a five-pointed star.
                    const qreal a = -M_PI / 2 + i * M_PI / 5;
                    const qreal rr = i % 2 ? s * 0.45 : s;
                    const QPointF pt = cell.center() + QPointF(rr * qCos(a), rr * qSin(a));
                    // The first point starts the path; the rest extend it.
                    i ? star.lineTo(pt) : star.moveTo(pt);
                }
                p.drawPath(star);
            } else if (withNumbers) {
                p.setPen(Ink);
                p.drawText(cell, Qt::AlignCenter,
                           QString::number(sample[row][c]).rightJustified(2, QLatin1Char('0')));
            }
        }
}

void emissao(QPainter& p, const QRectF& r)
{
    // A printer with a sheet of cards coming out.
    const qreal w = r.width(), h = r.height();
    // The sheet is drawn first and ends at 0.66 of the height, while the printer body starts at
    // 0.55. The body drawn later therefore covers the sheet's lower part.
    const QRectF sheet(r.left() + w * 0.2, r.top() + h * 0.04, w * 0.6, h * 0.62);
    p.setPen(QPen(QColor(0x90, 0x98, 0xa8), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // Two number-less cards side by side, each 0.42 of the sheet wide, starting at 0.06 and 0.52.
    card(p,
         QRectF(sheet.left() + sheet.width() * 0.06, sheet.top() + sheet.height() * 0.05,
                sheet.width() * 0.42, sheet.height() * 0.44),
         false);
    card(p,
         QRectF(sheet.left() + sheet.width() * 0.52, sheet.top() + sheet.height() * 0.05,
                sheet.width() * 0.42, sheet.height() * 0.44),
         false);
    const QRectF body(r.left() + w * 0.08, r.top() + h * 0.55, w * 0.84, h * 0.3);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(0x5a, 0x6b, 0x86));
    g.setColorAt(1, QColor(0x2c, 0x38, 0x4d));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, w * 0.04, w * 0.04);
    p.setBrush(QColor(0x1a, 0x22, 0x30));
    p.drawRect(QRectF(body.left() + w * 0.12, body.top() + h * 0.04, w * 0.6, h * 0.035));
    p.setBrush(QColor(0x4c, 0xd1, 0x6b));
    p.drawEllipse(QPointF(body.right() - w * 0.08, body.top() + h * 0.06), w * 0.02, w * 0.02);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x90, 0x98, 0xa8), 1));
    // The output tray spans 0.07 of the height above and below the body's bottom edge, which is at
    // 0.85, so it runs from 0.78 to 0.92.
    const QRectF out(r.left() + w * 0.22, body.bottom() - h * 0.07, w * 0.56, h * 0.14);
    p.drawRect(out);
    // Three printed lines at 0.035, 0.065 and 0.095 of the height below the tray's top.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(out.left() + w * 0.05, out.top() + h * (0.035 + i * 0.03)),
                   QPointF(out.right() - w * 0.05, out.top() + h * (0.035 + i * 0.03)));
}

void valida(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    card(p, QRectF(r.left() + w * 0.1, r.top() + h * 0.06, w * 0.62, h * 0.74), true);
    // The check mark of a sold card.
    const QPointF c(r.left() + w * 0.72, r.top() + h * 0.7);
    // The green disc's radius is 0.22 of the side. It is placed at the card's lower right edge, so
    // it overlaps the card.
    const qreal s = qMin(w, h) * 0.22;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x9d, 0x4a));
    p.drawEllipse(c, s, s);
    QPen pen(Qt::white, s * 0.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    // Three points make the tick: left, down to the bottom, then up to the right.
    tick.moveTo(c + QPointF(-s * 0.5, 0));
    tick.lineTo(c + QPointF(-s * 0.12, s * 0.4));
    tick.lineTo(c + QPointF(s * 0.55, -s * 0.4));
    p.drawPath(tick);
}

void sortear(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    // A cage of balls.
    const QPointF cage(r.left() + w * 0.5, r.top() + h * 0.42);
    const qreal cr = qMin(w, h) * 0.36;
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x3b), qMax(2.0, w / 80)));
    p.setBrush(QColor(0xf6, 0xf1, 0xe6));
    p.drawEllipse(cage, cr, cr);
    // Alpha 120 makes the bars translucent over the cage.
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x3b, 120), 1));
    // Five bars at offsets of -0.76 to 0.76 cage radii. Each runs dy above and below the centre,
    // the half chord sqrt(cr² - dx²); at ±0.76 that is 0.65 cr. The max with 0 keeps the square
    // root off negatives.
    for (int i = -2; i <= 2; ++i) {
        const qreal x = cage.x() + i * cr * 0.38;
        const qreal dy = qSqrt(qMax(0.0, cr * cr - (x - cage.x()) * (x - cage.x())));
        p.drawLine(QPointF(x, cage.y() - dy), QPointF(x, cage.y() + dy));
    }
    // Ball radius is 0.28 of the cage radius.
    const qreal br = cr * 0.28;
    ball(p, cage + QPointF(-cr * 0.4, cr * 0.35), br, Columns[0], QStringLiteral("07"));
    ball(p, cage + QPointF(cr * 0.2, cr * 0.45), br, Columns[1], QStringLiteral("22"));
    ball(p, cage + QPointF(cr * 0.5, cr * 0.0), br, Columns[2], QStringLiteral("41"));
    ball(p, cage + QPointF(-cr * 0.15, -cr * 0.2), br, Columns[3], QStringLiteral("58"));
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x3b), qMax(2.0, w / 60)));
    // The stand drops from the cage's bottom to 0.95 of the height, where a foot 0.9 cage radii
    // wide is drawn.
    p.drawLine(QPointF(cage.x(), cage.y() + cr), QPointF(cage.x(), r.top() + h * 0.95));
    p.drawLine(QPointF(cage.x() - cr * 0.45, r.top() + h * 0.95),
               QPointF(cage.x() + cr * 0.45, r.top() + h * 0.95));
    // The ball that just came out.
    ball(p, QPointF(r.left() + w * 0.84, r.top() + h * 0.84), br * 1.15, Columns[4], QStringLiteral("75"));
}

void girar(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    const QPointF c(r.left() + w * 0.5, r.top() + h * 0.5);
    const qreal rad = qMin(w, h) * 0.42;
    const QRectF box(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad);
    for (int i = 0; i < 10; ++i) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Columns[i % 5]);
        // Qt pie angles are in sixteenths of a degree, counted counter-clockwise from three
        // o'clock. Slice i covers 36i to 36i + 36 degrees, and colours repeat every five slices.
        p.drawPie(box, i * 36 * 16, 36 * 16);
    }
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, int(rad * 0.2)));
    p.setFont(f);
    p.setPen(Qt::white);
    for (int i = 0; i < 10; ++i) {
        // Screen y grows downward, so the middle angle 36i + 18 is negated to reach the middle of
        // slice i in the counter-clockwise order used by drawPie.
        const qreal a = qDegreesToRadians(-(i * 36 + 18.0));
        // Each label sits at 0.72 of the radius.
        const QPointF pt = c + QPointF(rad * 0.72 * qCos(a), rad * 0.72 * qSin(a));
        p.drawText(QRectF(pt.x() - rad * 0.2, pt.y() - rad * 0.2, rad * 0.4, rad * 0.4), Qt::AlignCenter,
                   QString::number(i));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(c, rad * 0.14, rad * 0.14);
    QPolygonF arrow;
    // The pointer runs from the top of the square down to 0.78 radii above the centre. That is the
    // 90-degree direction, the middle of the slice labelled 2.
    arrow << QPointF(c.x() - rad * 0.12, r.top() + h * 0.02)
          << QPointF(c.x() + rad * 0.12, r.top() + h * 0.02) << QPointF(c.x(), c.y() - rad * 0.78);
    p.setBrush(QColor(0x1a, 0x22, 0x30));
    p.drawPolygon(arrow);
}

void exportar(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    // A spreadsheet page with an arrow going out to the print shop.
    const QRectF page(r.left() + w * 0.1, r.top() + h * 0.08, w * 0.5, h * 0.8);
    p.setPen(QPen(QColor(0x90, 0x98, 0xa8), 1));
    p.setBrush(Qt::white);
    p.drawRect(page);
    // The green header band is 0.12 of the page height, and the label is drawn in the same band.
    p.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.12), QColor(0x2a, 0x9d, 0x4a));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(6, int(page.height() * 0.08)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(page.left(), page.top(), page.width(), page.height() * 0.12), Qt::AlignCenter,
               QStringLiteral("CSV"));
    p.setPen(QPen(QColor(0xb0, 0xb8, 0xc8), 1));
    // Eight row lines at 0.12 + 0.098 i; the last one, at i = 8, sits at 0.904 of the page height.
    for (int i = 1; i < 9; ++i) {
        const qreal y = page.top() + page.height() * (0.12 + i * 0.098);
        p.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    }
    // Two lines split the page into three columns below the header.
    for (int i = 1; i < 3; ++i) {
        const qreal x = page.left() + page.width() * i / 3;
        p.drawLine(QPointF(x, page.top() + page.height() * 0.12), QPointF(x, page.bottom()));
    }
    // The shaft is 0.14 of the height thick and runs from 0.5 to 0.72 of the width. It starts
    // inside the page, which ends at 0.6, and is drawn after the page, so it lies on top. The head
    // spans 0.34 of the height and tips at 0.93.
    QPainterPath arrow;
    const qreal y = r.top() + h * 0.55;
    arrow.moveTo(r.left() + w * 0.5, y - h * 0.07);
    arrow.lineTo(r.left() + w * 0.72, y - h * 0.07);
    arrow.lineTo(r.left() + w * 0.72, y - h * 0.17);
    arrow.lineTo(r.left() + w * 0.93, y);
    arrow.lineTo(r.left() + w * 0.72, y + h * 0.17);
    arrow.lineTo(r.left() + w * 0.72, y + h * 0.07);
    arrow.lineTo(r.left() + w * 0.5, y + h * 0.07);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Columns[0]);
    p.drawPath(arrow);
}

void informar(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    const qreal rad = qMin(r.width(), r.height()) * 0.4;
    // Same light-to-dark gradient as ball, in the first column colour.
    QRadialGradient g(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.4);
    g.setColorAt(0, Columns[0].lighter(150));
    g.setColorAt(1, Columns[0].darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rad, rad);
    p.setBrush(Qt::white);
    // A white dot above a rounded white bar, both on the disc.
    p.drawEllipse(QPointF(c.x(), c.y() - rad * 0.48), rad * 0.13, rad * 0.13);
    p.drawRoundedRect(QRectF(c.x() - rad * 0.11, c.y() - rad * 0.25, rad * 0.22, rad * 0.8), rad * 0.06,
                      rad * 0.06);
}

} // namespace

// Used both as the picture's tooltip and as the tile's caption text. An out-of-range tile gets an
// empty string.
QString tileCaption(Tile tile)
{
    switch (tile) {
    case Tile::Emissao:
        return QStringLiteral("Emissão de cartelas");
    case Tile::Valida:
        return QStringLiteral("Validação de cartelas");
    case Tile::Sortear:
        return QStringLiteral("Sorteio");
    case Tile::Girar:
        return QStringLiteral("Giro da sorte");
    case Tile::Exportar:
        return QStringLiteral("Exportação para gráficas");
    case Tile::Informar:
        return QStringLiteral("Informações");
    }
    return QString();
}

void paintTilePicture(QPainter& p, const QRectF& rect, Tile tile)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Square drawings, centred in the space given.
    const qreal side = qMin(rect.width(), rect.height());
    const QRectF r(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    switch (tile) {
    case Tile::Emissao:
        emissao(p, r);
        break;
    case Tile::Valida:
        valida(p, r);
        break;
    case Tile::Sortear:
        sortear(p, r);
        break;
    case Tile::Girar:
        girar(p, r);
        break;
    case Tile::Exportar:
        exportar(p, r);
        break;
    case Tile::Informar:
        informar(p, r);
        break;
    }
    // Undoes the render hints and every pen, brush and font set by the helper.
    p.restore();
}

void paintSplashPicture(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The whole rectangle is filled white first, which is what lets the splash window be marked
    // opaque.
    p.fillRect(r, Qt::white);
    const qreal w = r.width(), h = r.height();
    QFont f = p.font();
    f.setBold(true);
    // Font sizes are fractions of the height. At the splash window's 531 pixels the title is
    // int(58.41) = 58 pixels and the subtitle is 19.
    f.setPixelSize(int(h * 0.11));
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(r.left(), r.top() + h * 0.05, w, h * 0.15), Qt::AlignCenter,
               QStringLiteral("Tombolaria"));
    f.setBold(false);
    f.setPixelSize(int(h * 0.036));
    p.setFont(f);
    p.setPen(QColor(0x55, 0x60, 0x70));
    p.drawText(QRectF(r.left(), r.top() + h * 0.2, w, h * 0.06), Qt::AlignCenter,
               QStringLiteral("Bingo de 75 pedras: emissão, validação e sorteio"));
    // The sample card with numbers sits centred, 0.4 of the width.
    card(p, QRectF(r.left() + w * 0.3, r.top() + h * 0.31, w * 0.4, h * 0.44), true);
    const char* numbers[] = {"07", "22", "41", "58", "75"};
    // Five balls are centred at 0.14 to 0.86 of the width, 0.18 apart, with radius 0.065 of the
    // width. At 541 wide that is 97.4 between centres for a 70.3 diameter, so they never touch.
    for (int i = 0; i < 5; ++i)
        ball(p, QPointF(r.left() + w * (0.14 + i * 0.18), r.top() + h * 0.85), w * 0.065, Columns[i],
             QLatin1String(numbers[i]));
    f.setPixelSize(int(h * 0.03));
    p.setFont(f);
    p.setPen(QColor(0x80, 0x88, 0x98));
    // The text is right-aligned with a 10-pixel margin in the bottom band.
    p.drawText(QRectF(r.left(), r.bottom() - h * 0.06, w - 10, h * 0.05), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Versão 7.10f"));
    p.restore();
}

} // namespace shell
