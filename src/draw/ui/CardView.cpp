/*
 * Shows one bingo card as a widget: a row of five column letters above 24 numbered cells on a
 * grid, with a wildcard picture in the middle. `pinta` sets a cell's colours from its appearance
 * and shows or hides that cell's `Moldura` frame. `mostra` fills every cell from a `CartelaVista`
 * plus a list of winning cells, and `limpa` blanks them all. `resizeEvent` scales the fonts and
 * the wildcard picture to the cell size. The letter texts follow the settings through a callback
 * registered in the constructor.
 */
#include "draw/ui/CardView.h"

#include "draw/GradeCelulas.h"
#include "draw/ui/Cores.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QtMath>

namespace draw::ui
{

// Loads the picture from the file when it exists and scales it keeping its aspect. Otherwise it
// draws a yellow star on a transparent pixmap of at least 8×8.
QPixmap pictureCuringa(const QString& file, const QSize& size)
{
    QImage img;
    if (!file.isEmpty() && QFileInfo::exists(file)) img.load(file);
    if (!img.isNull())
        return QPixmap::fromImage(img.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmap pm(size.expandedTo(QSize(8, 8)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(pm.width() / 2.0, pm.height() / 2.0);
    // The star's outer radius is 0.42 of the shorter side: 100×80 gives 33.6.
    const double r = std::min(pm.width(), pm.height()) * 0.42;
    QPainterPath star;
    // Ten points alternate between the outer radius and 0.45 of it, starting straight up (−π/2)
    // and stepping 36°, which gives five points.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    // The outline thickens with the star (r/12) but never falls below 1.
    p.setPen(QPen(cores::marrom(), std::max(1.0, r / 12)));
    p.setBrush(QColor(0xFF, 0xC8, 0x20));
    p.drawPath(star);
    return pm;
}

namespace
{

// The mark of a winning cell that does not depend on telling green from red: a thick white
// frame edged in black over the cell, following its size.
class Moldura : public QWidget
{
public:
    // The frame is a child of the cell, lets clicks through to it, tracks the cell's size through
    // the event filter, and starts hidden.
    explicit Moldura(QWidget* cell) : QWidget(cell)
    {
        setObjectName(QStringLiteral("Moldura"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->installEventFilter(this);
        setGeometry(cell->rect());
        hide();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // Returning false lets the cell handle its own resize as usual.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The band is 10% of the shorter side with a minimum of 3: 50×40 gives 4, and 20×20 gives
        // 3.
        const int w = std::max(3, int(std::min(width(), height()) * 0.1));
        const QRect fora = rect(), dentro = rect().adjusted(w, w, -w, -w);
        QPainterPath faixa;
        // With odd-even filling the two rectangles form a ring, so the inner area stays unpainted
        // and the number shows through.
        faixa.setFillRule(Qt::OddEvenFill);
        faixa.addRect(fora);
        faixa.addRect(dentro);
        p.fillPath(faixa, Qt::white);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(fora.adjusted(1, 1, -1, -1));
        p.drawRect(dentro.adjusted(-1, -1, 0, 0));
    }
};

} // namespace

CardView::CardView(session::Session& session, const QString& letterSuffix, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);
    grid->setContentsMargins(4, 4, 4, 4);
    const QString cols = QStringLiteral("BINGO");
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(QString(cols.at(c)), this);
        // The suffix keeps letter names distinct when more than one card is built, for example
        // "LB" plus the suffix.
        l->setObjectName(QStringLiteral("L") + cols.at(c) + letterSuffix);
        l->setAlignment(Qt::AlignCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, cores::navy());
        l->setPalette(pal);
        m_letters[size_t(c)] = l;
        grid->addWidget(l, 0, c);
        grid->setColumnStretch(c, 1);
    }
    for (int k = 1; k <= 24; ++k) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("C%1").arg(k));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        m_cells[size_t(k - 1)] = l;
        m_molduras[size_t(k - 1)] = new Moldura(l);
        const grade::Lugar g = grade::lugar(k);
        // Grid row 0 holds the letters, so cell rows start at 1.
        grid->addWidget(l, g.linha + 1, g.coluna);
        pinta(k, AparenciaCelula::NaoSorteada, false);
    }
    m_curinga = new QLabel(this);
    m_curinga->setObjectName(QStringLiteral("ImageCuringa"));
    m_curinga->setAlignment(Qt::AlignCenter);
    // The wildcard sits at grid row 3, column 2, the centre of the 5×5 area below the letters.
    grid->addWidget(m_curinga, 3, 2);
    for (int r = 1; r <= 5; ++r)
        grid->setRowStretch(r, 1);
    // Only the first five letters are used; a shorter list leaves the remaining columns unchanged.
    m_session.settings().registerLetterTarget(this, [this](const QStringList& letters) {
        for (int c = 0; c < 5 && c < letters.size(); ++c)
            m_letters[size_t(c)]->setText(letters.at(c));
    });
}

// Green replaces only the background and adds the frame. The last ball drawn and winning shows
// white text on green inside the frame.
void CardView::pinta(int k, AparenciaCelula a, bool verde)
{
    QLabel* l = m_cells[size_t(k - 1)];
    QColor fg = cores::navy(), bg = cores::claro();
    if (a == AparenciaCelula::Sorteada) {
        fg = cores::vermelho();
        bg = cores::preto();
    } else if (a == AparenciaCelula::Ultima) {
        fg = cores::branco();
        bg = cores::roxo();
    }
    if (verde) bg = cores::verde();
    m_molduras[size_t(k - 1)]->setVisible(verde);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, fg);
    pal.setColor(QPalette::Window, bg);
    l->setPalette(pal);
}

bool CardView::destacada(int k) const
{
    // Out-of-range `k` answers false; otherwise the answer is whether the cell's frame is shown.
    return k >= 1 && k <= 24 && !m_molduras[size_t(k - 1)]->isHidden();
}

void CardView::limpa()
{
    for (int k = 1; k <= 24; ++k) {
        m_cells[size_t(k - 1)]->clear();
        pinta(k, AparenciaCelula::NaoSorteada, false);
    }
}

void CardView::mostra(const CartelaVista& celulas, const std::vector<int>& verdes)
{
    // Indexed 1..24 with slot 0 unused. Out-of-range numbers are ignored and duplicates are
    // harmless.
    std::array<bool, 25> green{};
    for (int k : verdes)
        if (k >= 1 && k <= 24) green[size_t(k)] = true;
    for (int k = 1; k <= 24; ++k) {
        const CelulaVista& c = celulas[size_t(k - 1)];
        m_cells[size_t(k - 1)]->setText(c.texto);
        pinta(k, c.aparencia, green[size_t(k)]);
    }
}

void CardView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Six rows (letters plus five) share the height and five columns the width, with a minimum of
    // 10. A 300×360 card gives 60, a 30 px font and a 52×52 picture.
    const int cell = std::max(10, std::min(e->size().width() / 5, e->size().height() / 6));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(9, int(cell * 0.5)));
    for (QLabel* l : m_cells)
        l->setFont(f);
    for (QLabel* l : m_letters)
        l->setFont(f);
    // An empty setting passes an empty path, so the drawn star is shown.
    const QString name = m_session.settings().cCuringa();
    m_curinga->setPixmap(
        pictureCuringa(name.isEmpty() ? QString() : m_session.file(name), QSize(cell - 8, cell - 8)));
}

} // namespace draw::ui
