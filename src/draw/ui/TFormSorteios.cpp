/*
 * Holds the window for marking the custom pattern and the two painted cell widgets it uses.
 * FiguraPadrao draws one fixed pattern as a 5 x 5 square under its caption. CelulaPer is one
 * clickable cell of the custom grid. TFormSorteios lays out the fixed figures and the 24 custom
 * cells, then opens the session's pattern file and loads the name and cells from it. On close it
 * writes them back, shows the stored name, and updates the "Personalizado" checkbox given through
 * setOpcao. When the pattern is not jogavel, it warns the operator and unticks and disables that
 * checkbox.
 */
#include "draw/ui/TFormSorteios.h"

#include "app/ui/Janelas.h"

#include "app/Services.h"
#include "draw/GradeCelulas.h"
#include "draw/TiposPer.h"
#include "draw/ui/Cores.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace draw::ui
{

FiguraPadrao::FiguraPadrao(const QString& legenda, std::vector<int> celulas, QWidget* parent)
    : QWidget(parent), m_legenda(legenda), m_celulas(std::move(celulas))
{
    setMinimumSize(80, 96);
}

void FiguraPadrao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const int textH = p.fontMetrics().height() + 2;
    p.setPen(cores::navy());
    p.drawText(QRect(0, 0, width(), textH), Qt::AlignCenter, m_legenda);
    // Uses the largest square that fits in the width and in the height below the caption, each
    // less 4 px. For a 92 x 108 widget with an 18 px caption, this gives min(88, 86) = 86, so each
    // cell is 17.2.
    const int side = std::min(width() - 4, height() - textH - 4);
    const double cell = side / 5.0;
    // Centres the square across the width and starts it 2 px under the caption.
    const QPointF o((width() - side) / 2.0, textH + 2);
    std::array<bool, 25> on{};
    // Each listed index must lie in 0..24, since it indexes the 25-entry array.
    for (int k : m_celulas)
        on[size_t(k)] = true;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            const QRectF cr(o.x() + c * cell, o.y() + r * cell, cell, cell);
            const int k = grade::posicao(c, r);
            p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
            // A position whose grade::posicao is 0 is painted in the face colour and never marked,
            // whatever m_celulas holds.
            p.setBrush(k && on[size_t(k)] ? cores::marrom() : (k ? cores::branco() : cores::face()));
            p.drawRect(cr.adjusted(0.5, 0.5, -0.5, -0.5));
        }
}

CelulaPer::CelulaPer(int k, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TP%1").arg(k));
    setMinimumSize(34, 34);
    setCursor(Qt::PointingHandCursor);
}

void CelulaPer::setMarcada(bool m)
{
    m_marcada = m;
    update();
}

void CelulaPer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(m_marcada ? cores::marrom() : cores::face());
    // The extra −1.5 on the right and bottom leaves a one-pixel gap between neighbouring cells.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5));
}

void CelulaPer::mouseReleaseEvent(QMouseEvent* e)
{
    // Only a left-button release toggles the cell.
    if (e->button() == Qt::LeftButton) setMarcada(!m_marcada);
}

TFormSorteios::TFormSorteios(session::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("FormSorteios"));
    setWindowTitle(QStringLiteral("Marcar outros tipos de sorteio"));
    app::ui::fechaComEsc(this);
    auto* top = new QVBoxLayout(this);

    auto* figuras = new QGroupBox(this);
    auto* fg = new QGridLayout(figuras);
    int i = 0;
    for (const grade::Figura& f : grade::figurasFixas()) {
        // Seven figures per row: the ninth (i = 8) goes to row 1, column 1.
        fg->addWidget(new FiguraPadrao(f.legenda, f.celulas, figuras), i / 7, i % 7);
        ++i;
    }
    top->addWidget(figuras);

    auto* baixo = new QHBoxLayout;
    auto* nome = new QVBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Nome do tipo de sorteio"), this);
    m_edit = new QLineEdit(QStringLiteral("Personalizado"), this);
    m_edit->setObjectName(QStringLiteral("EditTipo"));
    m_edit->setMaxLength(15);
    nome->addWidget(lbl);
    nome->addWidget(m_edit);
    nome->addStretch();
    baixo->addLayout(nome);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPer"));
    auto* pg = new QGridLayout(panel);
    pg->setSpacing(2);
    for (int k = 1; k <= 24; ++k) {
        auto* c = new CelulaPer(k, panel);
        // Cell k is kept at index k − 1, so celula(1) is the first cell.
        m_cells[size_t(k - 1)] = c;
        const grade::Lugar g = grade::lugar(k);
        pg->addWidget(c, g.linha, g.coluna);
    }
    baixo->addWidget(panel);
    baixo->addStretch();
    top->addLayout(baixo);

    // FormCreate: the file is made and read once, at start.
    if (!m_session.customPattern().isOpen()) m_session.customPattern().open(m_session.folder());
    carrega();
}

void TFormSorteios::carrega()
{
    const PadraoPersonalizado& p = m_session.customPattern().padrao();
    m_edit->setText(p.nome);
    for (int k = 1; k <= 24; ++k)
        m_cells[size_t(k - 1)]->setMarcada(p.celulas[size_t(k - 1)]);
}

void TFormSorteios::setOpcao(QCheckBox* cbPer)
{
    m_cbPer = cbPer;
    // Binding the checkbox shows no message, even for a pattern that is not jogavel.
    aplicaOpcao(false);
}

void TFormSorteios::aplicaOpcao(bool avisa)
{
    const PadraoPersonalizado& p = m_session.customPattern().padrao();
    // A null checkbox, for example one already deleted, which the QPointer tracks, is skipped here
    // and below.
    if (m_cbPer) m_cbPer->setText(p.nome);
    // A jogavel pattern enables the checkbox and leaves its tick as it was.
    if (p.jogavel()) {
        if (m_cbPer) m_cbPer->setEnabled(true);
        return;
    }
    if (avisa)
        app::dialogs().inform(
            QStringLiteral("Você precisa marcar no mínimo 4 dezenas para formar uma figura personalizada."),
            QStringLiteral("Tipo de sorteio personalizado"), app::Icon::Information);
    if (m_cbPer) {
        m_cbPer->setChecked(false);
        m_cbPer->setEnabled(false);
    }
}

void TFormSorteios::abre()
{
    app::ui::abreJanela(this);
}

void TFormSorteios::closeEvent(QCloseEvent* e)
{
    // Cell k's marked state goes to index k − 1, the order grava receives.
    std::array<bool, 24> marcadas{};
    for (int k = 1; k <= 24; ++k)
        marcadas[size_t(k - 1)] = m_cells[size_t(k - 1)]->marcada();
    m_session.customPattern().grava(m_edit->text(), marcadas);
    // Reads the name back after grava, so the box shows the name as the pattern now holds it.
    m_edit->setText(m_session.customPattern().padrao().nome);
    aplicaOpcao(true);
    // Accepting lets the close go ahead; aplicaOpcao(true) has already warned about a pattern that
    // is not jogavel.
    e->accept();
}

} // namespace draw::ui
