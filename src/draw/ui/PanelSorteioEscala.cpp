#include "draw/ui/PanelSorteio.h"

#include "draw/ui/PainelInicio.h"
#include "draw/ui/PainelOpcoes.h"
#include "draw/ui/PainelPedras.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStringListModel>
#include <algorithm>
#include <array>
#include <cmath>

// The draw screen in proportion to its size: every block's place, the letters, the captions
// that take smaller letters rather than being cut, the draw order and the memo fitted to their
// boxes.
namespace draw::ui
{

namespace
{
constexpr int LarguraProjeto = 1316, AlturaProjeto = 661;
}

QRect PanelSorteio::emEscala(int x, int y, int w, int h) const
{
    // The screen as designed is 1316 x 661; any other size shows every block in proportion.
    const double sx = width() / double(LarguraProjeto), sy = height() / double(AlturaProjeto);
    const int l = int(std::lround(x * sx)), t = int(std::lround(y * sy));
    return {l, t, int(std::lround((x + w) * sx)) - l, int(std::lround((y + h) * sy)) - t};
}

void PanelSorteio::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_inicio->setGeometry(emEscala(8, 8, 1056, 645)); // over the board, the order and the follow-up
    m_board->setGeometry(emEscala(8, 8, 962, 322));
    m_ultima->setGeometry(emEscala(978, 8, 330, 322));
    m_memoOrdem->setGeometry(emEscala(8, 336, 1300, 86));
    m_acompanha->setGeometry(emEscala(8, 428, 1056, 225));
    m_fora->setGeometry(emEscala(1072, 428, 236, 40));
    m_opcoesFora->setGeometry(emEscala(1072, 474, 236, 179));

    // Fonts grow and shrink with the screen, so that the hall reads the same screen at any size.
    const double f = std::min(width() / double(LarguraProjeto), height() / double(AlturaProjeto));
    auto px = [f](double base) { return std::max(6, int(std::lround(base * f))); };
    QFont small = font();
    small.setPixelSize(px(13));
    for (QWidget* w : m_acompanha->findChildren<QWidget*>())
        if (w != m_memo1 && w != m_btAlea) w->setFont(small);
    for (QWidget* w : m_opcoesFora->findChildren<QWidget*>())
        w->setFont(small);
    for (QWidget* w : findChild<QWidget*>(QStringLiteral("PanelSalao"))->findChildren<QWidget*>())
        w->setFont(small);
    m_opcoes->editPedras()->setFixedWidth(px(44));
    QFont memo = small;
    memo.setPixelSize(px(17));
    memo.setWeight(QFont::DemiBold);
    m_memo1->setFont(memo);
    QFont alea = small;
    alea.setBold(true);
    alea.setPixelSize(px(20));
    m_btAlea->setFont(alea);
    QFont cont = alea;
    cont.setPixelSize(px(16));
    m_btCont->setFont(cont);
    QFont counts = small;
    counts.setBold(true);
    counts.setPixelSize(px(19));
    for (QLabel* l : m_titulosContagem)
        l->setFont(counts);
    QFont tu = counts;
    tu.setPixelSize(px(17));
    m_tituloUltima->setFont(tu);
    QFont prod = small;
    prod.setBold(true);
    prod.setItalic(true);
    prod.setPixelSize(px(22));
    m_produto->setFont(prod);
    QFont flutua = small;
    flutua.setPixelSize(px(14));
    for (QWidget* w : m_panelEletro->findChildren<QWidget*>())
        w->setFont(flutua);
    for (QWidget* w : m_panelInt->findChildren<QWidget*>())
        w->setFont(flutua);
    QFont tituloEletro = flutua;
    tituloEletro.setBold(true);
    tituloEletro.setPixelSize(px(16));
    findChild<QLabel*>(QStringLiteral("LabelEletro"))->setFont(tituloEletro);
    m_inicio->escala(f, small);
    // Tick boxes and radio buttons: their squares and circles grow with their captions.
    const int ind = px(15);
    const QString indicadores =
        QStringLiteral("QCheckBox::indicator, QRadioButton::indicator { width: %1px; height: %1px; }")
            .arg(ind);
    if (styleSheet() != indicadores) setStyleSheet(indicadores); // a new sheet polishes every control again
    for (QAbstractButton* b : botoesQueEncaixam())
        b->setProperty("pxBase", b->font().pixelSize());
    encaixaOpcoes();
    ajustaOrdem();
    mostraMemo();
}

void PanelSorteio::encaixa(QWidget* w)
{
    // A caption longer than its room takes smaller letters rather than being cut. The room is
    // known once its panel is laid out on the screen (see eventFilter).
    if (!w->parentWidget() || !w->parentWidget()->isVisible()) return;
    QFont f = w->font();
    if (w->property("pxBase").isValid()) f.setPixelSize(w->property("pxBase").toInt());
    w->setFont(f);
    while (f.pixelSize() > 6 && w->width() > 0 && w->sizeHint().width() > w->width()) {
        f.setPixelSize(f.pixelSize() - 1);
        w->setFont(f);
    }
}

QList<QAbstractButton*> PanelSorteio::botoesQueEncaixam() const
{
    QList<QAbstractButton*> out;
    for (QWidget* panel : std::initializer_list<QWidget*>{m_opcoesFora, m_opcoes, m_escolha, m_panelEletro})
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) out << b;
    return out;
}

void PanelSorteio::encaixaOpcoes()
{
    for (QAbstractButton* b : botoesQueEncaixam())
        encaixa(b);
}

void PanelSorteio::ajustaOrdem()
{
    // The whole draw order is always in sight: its letters shrink when the text would need more
    // lines than the box has (a manual draw with many balls taken back).
    const double f = std::min(width() / double(LarguraProjeto), height() / double(AlturaProjeto));
    QFont ordem = font();
    ordem.setBold(true);
    const QString texto = m_memoOrdem->toPlainText();
    const int margem = int(2 * m_memoOrdem->document()->documentMargin()) + 2 * m_memoOrdem->frameWidth() + 2;
    const int largura = std::max(1, m_memoOrdem->width() - margem), altura = m_memoOrdem->height() - margem;
    int size = std::max(6, int(std::lround(22 * f)));
    for (; size > 6; --size) {
        ordem.setPixelSize(size);
        const QFontMetrics fm(ordem);
        const QRect need = fm.boundingRect(QRect(0, 0, largura, 100000), Qt::TextWordWrap, texto);
        if (need.height() <= altura && need.width() <= largura) break;
    }
    ordem.setPixelSize(size);
    if (m_memoOrdem->font() != ordem) m_memoOrdem->setFont(ordem);
}

void PanelSorteio::mostraMemo()
{
    // The engine's lines, wrapped at blanks to the memo's width; a continued line is indented.
    const QFontMetrics fm(m_memo1->font());
    const int largura = std::max(40, m_memo1->viewport()->width() - 8);
    const QString recuo = QStringLiteral("   ");
    // A memo can hold 77 000 lines: measuring each with the text engine on every ball costs a
    // quarter of a second, so lines of Latin-1 letters are measured by adding up the widths of
    // their letters, taken once.
    std::array<int, 256> letra{};
    for (int c = 0; c < 256; ++c)
        letra[size_t(c)] = fm.horizontalAdvance(QChar(c));
    const auto larguraDe = [&](const QString& t) {
        int w = 0;
        for (QChar ch : t) {
            if (ch.unicode() > 255) return fm.horizontalAdvance(t);
            w += letra[ch.unicode()];
        }
        return w;
    };
    QStringList mostradas;
    mostradas.reserve(m_memoTexto.size());
    for (const QString& linha : m_memoTexto) {
        if (larguraDe(linha) <= largura) {
            mostradas << linha;
            continue;
        }
        QString atual;
        for (const QString& palavra : linha.split(u' ')) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            if (!atual.isEmpty() && larguraDe(tentativa) > largura) {
                mostradas << atual;
                atual = recuo + palavra;
            } else {
                atual = tentativa;
            }
        }
        mostradas << atual;
    }
    if (mostradas != m_memoLinhas->stringList()) m_memoLinhas->setStringList(mostradas);
}

bool PanelSorteio::eventFilter(QObject* o, QEvent* e)
{
    // The option panels were laid out anew (their layout acts before this filter).
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
        const std::vector<QWidget*> escolhas =
            m_opcoes ? m_opcoes->paineisDeEscolha() : std::vector<QWidget*>{};
        if (o == m_opcoes || o == m_opcoesFora || o == m_panelEletro ||
            std::find(escolhas.begin(), escolhas.end(), o) != escolhas.end())
            encaixaOpcoes();
    }
    if (o && o == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect().adjusted(4, 4, -4, -4));
        return false;
    }
    if (m_memo1 && o == m_memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        m_memo1->hide(); // a double click: the yellow box shrinks away
        return true;
    }
    if (m_lblMemo1 && o == m_lblMemo1 && e->type() == QEvent::MouseButtonDblClick) {
        m_memo1->show(); // a double click on its title brings it back
        return true;
    }
    if (m_imagem && o == m_imagem && e->type() == QEvent::MouseButtonRelease) {
        m_panelImagem->hide(); // a click on the picture puts it away
        return true;
    }
    if (m_btUltima && o == m_btUltima && e->type() == QEvent::Resize) {
        QFont f = m_btUltima->font();
        f.setBold(true);
        f.setPixelSize(std::max(16, int(std::min(m_btUltima->height() * 0.62, m_btUltima->width() * 0.36))));
        m_btUltima->setFont(f);
    }
    return QWidget::eventFilter(o, e);
}

} // namespace draw::ui
