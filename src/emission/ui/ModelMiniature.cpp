/*
 * Draws a model's miniature into a transparent image. A page with A4 proportions is fitted into
 * the size, portrait except for TFormCar23, which is landscape. A layout is then chosen by the
 * model's form name and drawn with three helpers: board draws one board, boards lays out a grid of
 * them and stub draws a stub. Any form name not tested falls through to the company-bingo drawing.
 */
#include "emission/ui/ModelMiniature.h"

#include "emission/SheetModel.h"

#include <QPainter>

namespace emission::ui
{

namespace
{
// Draws one board: the header strip, and then, unless numbers is false, a 5 by 5 grid of cells.
// Each cell holds a small red bar, except the centre cell (column 2, row 2), which holds a yellow
// disc.
void board(QPainter& p, const QRectF& r, bool numbers = true)
{
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The board is split into five columns and six rows, and the first row is the header strip.
    const double cw = r.width() / 5, rh = r.height() / 6;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), rh), QColor(30, 70, 150));
    if (!numbers) return;
    p.setPen(QPen(QColor(150, 150, 150), 0.4));
    for (int i = 2; i <= 5; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * rh), QPointF(r.right(), r.top() + i * rh));
    for (int c = 1; c <= 4; ++c)
        p.drawLine(QPointF(r.left() + c * cw, r.top() + rh), QPointF(r.left() + c * cw, r.bottom()));
    p.setBrush(QColor(220, 40, 40));
    p.setPen(Qt::NoPen);
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 5; ++row) {
            // The row is shifted by 1.5 rows, one for the header and a half to reach the middle of
            // the cell. For example, with rh 10, row 0 has its centre 15 below the board's top.
            const QPointF centre(r.left() + (c + 0.5) * cw, r.top() + (row + 1.5) * rh);
            if (c == 2 && row == 2) {
                p.setBrush(QColor(240, 190, 0));
                p.drawEllipse(centre, cw * 0.3, rh * 0.3);
                // The red brush is set back so the cells drawn after the centre use it again.
                p.setBrush(QColor(220, 40, 40));
            } else {
                p.drawRect(QRectF(centre.x() - cw * 0.22, centre.y() - rh * 0.12, cw * 0.44, rh * 0.24));
            }
        }
}

// Places count boards left to right, then top to bottom, in a cols by rows grid with gap around
// and between them. For example, an area 100 wide with 3 columns and gap 3 gives boards (100 -
// 4*3)/3, about 29.3 wide. The loop stops after count boards, so a grid larger than count leaves
// its last cells empty.
void boards(QPainter& p, const QRectF& area, int cols, int rows, int count, double gap = 3)
{
    const double w = (area.width() - (cols + 1) * gap) / cols, h = (area.height() - (rows + 1) * gap) / rows;
    int n = 0;
    for (int r = 0; r < rows && n < count; ++r)
        for (int c = 0; c < cols && n < count; ++c, ++n)
            board(p, QRectF(area.left() + gap + c * (w + gap), area.top() + gap + r * (h + gap), w, h));
}

// Draws a stub: a dashed cut line along its top, three short lines from near the left edge to the
// middle, and a dark block on the right.
void stub(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::black, 0.6, Qt::DashLine));
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(QPen(QColor(90, 90, 90), 0.6));
    for (int i = 1; i <= 3; ++i)
        p.drawLine(QPointF(r.left() + 4, r.top() + i * r.height() / 4),
                   QPointF(r.center().x(), r.top() + i * r.height() / 4));
    p.fillRect(
        QRectF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.3, r.width() * 0.25, r.height() * 0.45),
        QColor(30, 30, 30));
}
} // namespace

QImage modelMiniature(const SheetModel& m, const QSize& size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool landscape = m.form == QLatin1String("TFormCar23");
    const double ratio = landscape ? 297.0 / 210 : 210.0 / 297;
    // The page first takes the full height less 2; if it is then too wide, the width limits it
    // instead. For example, in 60x80 a portrait page is 78 high and about 55.2 wide, which fits. A
    // landscape page would be about 110.3 wide, so it becomes 58 wide and about 41 high.
    double h = size.height() - 2, w = h * ratio;
    if (w > size.width() - 2) w = size.width() - 2, h = w / ratio;
    // The page is centred in the image.
    const QRectF page((size.width() - w) / 2, (size.height() - h) / 2, w, h);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(252, 250, 240));
    p.drawRect(page);
    const QRectF in = page.adjusted(3, 3, -3, -3);
    const QString& f = m.form;
    // part returns a full-width band of the inner page, with top and height given as fractions of
    // its height. For example, part(0.82, 0.18) is the lowest 18 percent.
    auto part = [&](double top, double height) {
        return QRectF(in.left(), in.top() + top * in.height(), in.width(), height * in.height());
    };
    if (f == QLatin1String("TFormCar9")) {
        boards(p, part(0, 0.8), 3, 3, 9);
        stub(p, part(0.82, 0.18));
    } else if (f == QLatin1String("TFormCarA5")) {
        boards(p, part(0, 0.45), 3, 3, 9);
        boards(p, part(0.5, 0.45), 3, 3, 9);
    } else if (f == QLatin1String("TFormCarG")) {
        boards(p, part(0, 0.82), 2, 3, 6);
        stub(p, part(0.84, 0.16));
    } else if (landscape) {
        for (int c = 0; c < 3; ++c) {
            const QRectF col(in.left() + c * in.width() / 3, in.top(), in.width() / 3, in.height());
            boards(p, QRectF(col.left(), col.top(), col.width(), col.height() * 0.75), 1, 2, 2, 2);
        }
    } else if (f == QLatin1String("TFormCar")) {
        p.fillRect(part(0, 0.58), QColor(200, 220, 240));
        // With gap 0, the single board fills the given rectangle exactly.
        boards(p,
               QRectF(in.center().x() - in.width() * 0.16, in.top() + in.height() * 0.6, in.width() * 0.32,
                      in.height() * 0.22),
               1, 1, 1, 0);
        stub(p, part(0.84, 0.16));
    } else if (f == QLatin1String("TFormCar4a6")) {
        p.fillRect(part(0, 0.58), QColor(200, 220, 240));
        p.setPen(QPen(QColor(200, 30, 30), 1.2));
        for (int i = 0; i < 6; ++i) {
            // Six red lines, starting at 62 percent of the inner height and spaced 3.5 percent
            // apart.
            const double y = in.top() + in.height() * (0.62 + i * 0.035);
            p.drawLine(QPointF(in.left() + 4, y), QPointF(in.right() - 4, y));
        }
        stub(p, part(0.84, 0.16));
    } else if (f == QLatin1String("TFormCar10")) {
        boards(p, in, 3, 4, 12);
    } else if (f == QLatin1String("TFormCar4") || f == QLatin1String("TFormCar4p")) {
        const bool large = f == QLatin1String("TFormCar4");
        for (int i = 0; i < 4; ++i) {
            const QRectF cell(in.left() + (i % 2) * in.width() / 2, in.top() + (i / 2) * in.height() / 2,
                              in.width() / 2, in.height() / 2);
            // TFormCar4 boards take 85 percent of each quadrant, and TFormCar4p boards take 55
            // percent.
            const double s = large ? 0.85 : 0.55;
            board(p, QRectF(cell.center().x() - cell.width() * s / 2,
                            cell.center().y() - cell.height() * s / 2, cell.width() * s, cell.height() * s));
        }
    } else if (f == QLatin1String("TFormCar6")) {
        boards(p, in, 2, 3, 6);
    } else if (f == QLatin1String("TFormCar12")) {
        boards(p, in, 3, 4, 12, 4);
    } else if (f == QLatin1String("TFormCar24")) {
        boards(p, part(0.05, 0.6), 1, 1, 1, 12);
        stub(p, part(0.84, 0.16));
    } else if (f == QLatin1String("TForm25Can")) {
        for (int i = 0; i < 5; ++i) {
            // Five strips, each a fifth of the height, each with a board, a green block to its
            // right and a dashed cut line along its bottom.
            const QRectF t = part(i * 0.2, 0.19);
            board(p, QRectF(t.left() + t.width() * 0.32, t.top() + 1, t.width() * 0.3, t.height() - 2));
            p.fillRect(QRectF(t.left() + t.width() * 0.66, t.top() + 2, t.width() * 0.32, t.height() - 4),
                       QColor(120, 190, 120));
            p.setPen(QPen(Qt::black, 0.5, Qt::DashLine));
            p.drawLine(t.bottomLeft(), t.bottomRight());
        }
    } else {
        // Company bingo: a banner and one large board, with sponsors in the cells.
        p.fillRect(part(0, 0.14), QColor(30, 110, 60));
        boards(p, part(0.16, 0.72), 1, 1, 1, 2);
        p.setPen(QPen(QColor(30, 110, 60), 1));
        p.setFont(QFont(QStringLiteral("Arial"), 6, QFont::Bold));
        // The caption reads LOGO when the model's name contains "Logo", and BE otherwise.
        p.drawText(part(0.9, 0.1), Qt::AlignCenter,
                   m.name.contains(QLatin1String("Logo")) ? QStringLiteral("LOGO") : QStringLiteral("BE"));
    }
    return img;
}

} // namespace emission::ui
