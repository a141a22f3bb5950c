/*
 * Draws the 75-ball board. Each BallPanel paints its own rounded face from its look and its
 * waiting ring, and reports a left-button release inside it as clicked(ball). PainelPedras lays
 * the balls in a 5 by 15 grid between two letter columns and forwards every click as pedraClicada.
 * The letters' text comes from the settings callback, and their font follows the board's size on
 * each resize.
 */
#include "draw/ui/PainelPedras.h"

#include "app/SettingsRecord.h"
#include "draw/ui/Cores.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace draw::ui
{

// Caption example: ball 7 gives "107", and mid(1) gives "07"; ball 75 gives "75".
BallPanel::BallPanel(int ball, QWidget* parent)
    : QWidget(parent), m_ball(ball), m_caption(QString::number(ball + 100).mid(1))
{
    setObjectName(QStringLiteral("P%1").arg(ball));
    setMinimumSize(20, 20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

void BallPanel::setLook(AparenciaCelula look)
{
    // Skipping an unchanged look avoids a repaint, so a full board refresh repaints only the balls
    // that change.
    if (look == m_look) return;
    m_look = look;
    update();
}

void BallPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fg = cores::navy(), bg = cores::face();
    if (m_look == AparenciaCelula::Sorteada) {
        fg = cores::vermelho();
        bg = cores::preto();
    } else if (m_look == AparenciaCelula::Ultima) {
        fg = cores::branco();
        bg = cores::roxo();
    }
    // The 1.5 px inset leaves room for the shadow drawn one pixel down and right; the radius is
    // 18% of the shorter side, so a 40×30 panel gives r 37×27 and a radius of about 4.9.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const double radius = std::min(r.width(), r.height()) * 0.18;
    // A raised face: lighter top-left edge, darker bottom-right edge.
    p.setPen(Qt::NoPen);
    p.setBrush(bg.darker(m_look == AparenciaCelula::NaoSorteada ? 135 : 180));
    p.drawRoundedRect(r.translated(1, 1), radius, radius);
    p.setBrush(bg);
    p.setPen(QPen(m_look == AparenciaCelula::NaoSorteada ? QColor(0xA0, 0xA0, 0xA0) : bg.lighter(160), 1));
    p.drawRoundedRect(r, radius, radius);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(tamanhoDigitos());
    p.setFont(f);
    p.setPen(fg);
    p.drawText(r, Qt::AlignCenter, m_caption);
    if (m_emEspera) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF, 0x8C, 0x00), 3, Qt::DashLine));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius, radius);
    }
}

int BallPanel::tamanhoDigitos() const
{
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Digits take 62% of the height or half the width, whichever is smaller, never under 8 px:
    // 40×30 gives min(16.7, 18.5), so 16; 20×20 gives min(10.5, 8.5), so 8.
    return std::max(8, int(std::min(r.height() * 0.62, r.width() * 0.5)));
}

void BallPanel::setEmEspera(bool on)
{
    if (m_emEspera == on) return;
    m_emEspera = on;
    update();
}

void BallPanel::mouseReleaseEvent(QMouseEvent* e)
{
    // Acting on release inside the rect lets a press dragged off the ball cancel the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked(m_ball);
}

PainelPedras::PainelPedras(app::SettingsRecord& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelPedras"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    const QString cols = QStringLiteral("BINGO");
    for (int row = 0; row < 5; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* l = new QLabel(QString(cols.at(row)), this);
            l->setObjectName(QStringLiteral("L") + cols.at(row) + QString::number(side + 1));
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(18);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, cores::navy());
            l->setPalette(pal);
            m_letters[size_t(row * 2 + side)] = l;
            // Column 0 holds the left letter, columns 1 to 15 the balls and column 16 the right
            // letter; m_letters keeps the left one at row*2 and the right one at row*2+1.
            grid->addWidget(l, row, side ? 16 : 0);
        }
        for (int i = 0; i < 15; ++i) {
            // Row 2 with i 0 gives ball 31; m_balls is indexed by ball - 1.
            const int b = row * 15 + i + 1;
            auto* panel = new BallPanel(b, this);
            m_balls[size_t(b - 1)] = panel;
            grid->addWidget(panel, row, i + 1);
            connect(panel, &BallPanel::clicked, this, &PainelPedras::pedraClicada);
        }
        grid->setRowStretch(row, 1);
    }
    for (int c = 1; c <= 15; ++c)
        grid->setColumnStretch(c, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(16, 2);
    // Rows past the list's size keep their letters, and extra entries are ignored.
    settings.registerLetterTarget(this, [this](const QStringList& letters) {
        for (int row = 0; row < 5 && row < letters.size(); ++row) {
            m_letters[size_t(row * 2)]->setText(letters.at(row));
            m_letters[size_t(row * 2 + 1)]->setText(letters.at(row));
        }
    });
}

void PainelPedras::setLook(int ball, AparenciaCelula look)
{
    if (ball >= 1 && ball <= 75) m_balls[size_t(ball - 1)]->setLook(look);
}

void PainelPedras::limpa()
{
    for (BallPanel* b : m_balls)
        b->setLook(AparenciaCelula::NaoSorteada);
}

QString PainelPedras::letra(int ball) const
{
    if (ball < 1 || ball > 75) return {};
    // Reads the left label: ball 46 gives (45/15)*2 = 6, the left letter of row 3.
    return m_letters[size_t(((ball - 1) / 15) * 2)]->text();
}

void PainelPedras::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    QFont f = font();
    f.setBold(true);
    // One pixel size for all ten letters, from 5 rows and 17 columns: at 850×250 it is min(35,
    // 45), so 35, and never under 12.
    f.setPixelSize(std::max(12, int(std::min(height() / 5.0 * 0.7, width() / 17.0 * 0.9))));
    for (QLabel* l : m_letters)
        l->setFont(f);
}

void PainelPedras::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace draw::ui
