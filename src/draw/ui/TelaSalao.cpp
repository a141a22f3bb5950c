/*
 * Paints the players' hall screen from an EstadoSalao onto a virtual 1920 x 1080 page that is
 * scaled and centred in the window. abre picks the window's form and screen, while mostra and
 * defineEndereco store the state and the phone address and ask for a repaint only when something
 * changed. paintEvent draws everything in one pass through texto, bola and figura, painting later
 * items over earlier ones. texto appends each string it paints to m_textos, which is cleared at
 * the start of each paint, so textosPintados always describes the last painting.
 */
#include "draw/ui/TelaSalao.h"

#include "draw/CodigoQR.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace draw::ui
{

namespace
{

// The layout is drawn on a 1920 x 1080 page, scaled to the window and centred.
constexpr double Largura = 1920, Altura = 1080;

const QColor Fundo(0x0d, 0x1b, 0x3e);
const QColor Ouro(0xff, 0xd5, 0x4f);
const QColor Apagada(0x1b, 0x2a, 0x55);
const QColor TextoApagado(0x6f, 0x7f, 0xb3);
const QColor Vermelho(0xc6, 0x28, 0x28);
const QColor Roxo(0x6a, 0x1b, 0x9a);

// Chooses the colours in bola: Ultima also gets a gold ring, and Recente shows textoPedra's text
// at a smaller size instead of the plain two-digit number.
enum Estilo { NaoSorteada, Sorteada, Ultima, Recente };

QString cinco(int n)
{
    // Pads to five digits by adding 100000 and dropping the leading digit: 42 gives "100042", then
    // "00042". It holds for 0 to 99999.
    return QString::number(n + 100000).mid(1);
}

} // namespace

// The no-focus flag together with WA_ShowWithoutActivating keeps showing or updating this window
// from taking the keyboard away from the operator's window.
TelaSalao::TelaSalao(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TelaSalao"));
    setWindowTitle(QStringLiteral("Tela do salão"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMinimumSize(480, 270);
    resize(960, 540);
}

void TelaSalao::abre(QScreen* tela, QScreen* telaDoOperador)
{
    // A null screen falls back to the primary one. If that is also null, propria is false and the
    // geometry is left as it was.
    if (!tela) tela = QGuiApplication::primaryScreen();
    const bool propria = tela && tela != telaDoOperador;
    hide();
    if (propria) {
        // The hall's own screen: the whole of it, no frame, and the operator's keys and clicks
        // stay with the draw screen.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                       Qt::WindowTransparentForInput);
        setGeometry(tela->geometry());
        // The native handle may not exist before the first show. When it does, moving it keeps
        // showFullScreen from filling the screen the window was last on.
        if (QWindow* w = windowHandle()) w->setScreen(tela);
        showFullScreen();
    } else {
        // Only the operator's screen: a window he can place and size, that never takes the focus.
        setWindowFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
        if (tela) {
            const QRect g = tela->availableGeometry();
            // Half the available area, capped at 960 x 540. The window sits 20 px in from the
            // right edge and 40 px below the top. On an available area of 1920 x 1040 at the
            // origin, the size is 960 x 520 and the top-left corner is (939, 40).
            const QSize s(qMin(960, g.width() / 2), qMin(540, g.height() / 2));
            setGeometry(QRect(g.topRight() - QPoint(s.width() + 20, -40), s));
        }
        showNormal();
    }
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TelaSalao::mostra(const EstadoSalao& e)
{
    // Needs EstadoSalao's equality, so an identical state never causes a repaint.
    if (e == m_estado) return;
    m_estado = e;
    update();
}

void TelaSalao::defineEndereco(const QString& url)
{
    if (url == m_endereco) return;
    m_endereco = url;
    // The QR image is rebuilt only when the address changes. An empty address leaves a null image,
    // so paintEvent skips the whole QR block.
    m_qr = url.isEmpty() ? QImage() : codigoQR(url.toUtf8());
    update();
}

void TelaSalao::texto(QPainter& p, const QRectF& r, const QString& t, int px, const QColor& cor, bool negrito,
                      int alinhamento)
{
    if (t.isEmpty()) return;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(negrito);
    // Shrinks a text that would not fit its place.
    for (int tamanho = px; tamanho >= 8; tamanho = tamanho * 9 / 10) {
        f.setPixelSize(tamanho);
        const QFontMetricsF fm(f);
        const QRectF ocupa = fm.boundingRect(r, alinhamento, t);
        if (ocupa.width() <= r.width() && ocupa.height() <= r.height() * 1.15) break;
    }
    p.setFont(f);
    p.setPen(cor);
    p.drawText(r, alinhamento, t);
    m_textos << t;
}

void TelaSalao::bola(QPainter& p, const QPointF& c, double raio, int b, int estilo)
{
    QColor fundo = Apagada, letra = TextoApagado;
    if (estilo == Sorteada) {
        fundo = Vermelho;
        letra = Qt::white;
    } else if (estilo == Ultima || estilo == Recente) {
        fundo = estilo == Ultima ? Roxo : QColor(0x26, 0x3a, 0x78);
        letra = Qt::white;
    }
    p.setBrush(fundo);
    // The ring is 12 % of the radius wide and only the last ball gets it. The other styles draw
    // their disc without an outline.
    p.setPen(estilo == Ultima ? QPen(Ouro, raio * 0.12) : Qt::NoPen);
    p.drawEllipse(c, raio, raio);
    const QRectF r(c.x() - raio, c.y() - raio, 2 * raio, 2 * raio);
    // Board balls always show two digits, so 7 becomes "07".
    const QString t =
        estilo == Recente ? m_estado.textoPedra(b) : QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
    // A 15 % inset on each side keeps the digits off the rim. Recent balls use 62 % of the radius
    // for their longer text, the others 90 %.
    texto(p, r.adjusted(raio * 0.15, 0, -raio * 0.15, 0), t, int(raio * (estilo == Recente ? 0.62 : 0.9)),
          letra);
}

void TelaSalao::figura(QPainter& p, const QRectF& r, Mascara m)
{
    // A 5 x 5 grid of square cells, each one fifth of the width. A position of 0 gets a hollow
    // gold circle. Any other position p is gold when bit p-1 of the mask is set, so p = 3 tests
    // the value 4.
    const double lado = r.width() / 5.0;
    for (int c = 0; c < 5; ++c)
        for (int l = 1; l <= 5; ++l) {
            const int pos = posicao(c, l);
            // The 2 px inset on every side leaves a 4 px gap between neighbouring cells.
            const QRectF cel(r.x() + c * lado + 2, r.y() + (l - 1) * lado + 2, lado - 4, lado - 4);
            if (pos == 0) {
                p.setPen(QPen(Ouro, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(cel.adjusted(lado * 0.2, lado * 0.2, -lado * 0.2, -lado * 0.2));
                continue;
            }
            p.setPen(Qt::NoPen);
            p.setBrush((m & (1u << (pos - 1))) ? Ouro : QColor(0x2c, 0x3e, 0x7a));
            p.drawRoundedRect(cel, 3, 3);
        }
}

void TelaSalao::paintEvent(QPaintEvent*)
{
    m_textos.clear();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The background covers the whole window, also where a screen of other proportions leaves
    // room around the page.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x14, 0x28, 0x5e));
    g.setColorAt(1, Fundo);
    p.fillRect(rect(), g);
    // Uniform scale from the tighter axis. For a 1280 x 1024 window, s = min(0.667, 0.948) =
    // 0.667, so the page is 1280 x 720 and sits 152 px down.
    const double s = qMin(width() / Largura, height() / Altura);
    p.translate((width() - Largura * s) / 2, (height() - Altura * s) / 2);
    p.scale(s, s);

    const EstadoSalao& e = m_estado;

    // Title and round.
    texto(p, QRectF(40, 14, 1840, 76), e.titulo.isEmpty() ? QStringLiteral("Tombolaria") : e.titulo, 58,
          Ouro);
    texto(p, QRectF(40, 88, 1840, 36), e.rodada.trimmed(), 28, QColor(0xcf, 0xd8, 0xff), false);

    // The board: five rows of fifteen balls, each row with its letter.
    const double topo = 140, passo = 112, x0 = 160, dx = 72.6;
    for (int c = 0; c < 5; ++c) {
        const double y = topo + c * passo + passo / 2;
        texto(p, QRectF(30, y - 50, 110, 100), e.letras.value(c), 72, Ouro);
        for (int i = 0; i < 15; ++i) {
            const int b = c * 15 + i + 1;
            // The last ball's style wins over the drawn style, so it is purple with a ring rather
            // than red.
            const int estilo = b == e.ultima ? Ultima : e.sorteada(b) ? Sorteada : NaoSorteada;
            bola(p, QPointF(x0 + i * dx + dx / 2, y), 31, b, estilo);
        }
    }

    // The last ball, huge, and the count.
    const QPointF centro(1590, 395);
    const double raio = 245;
    p.setBrush(e.ultima ? Roxo : Apagada);
    p.setPen(QPen(Ouro, 14));
    p.drawEllipse(centro, raio, raio);
    if (e.ultima) {
        // The letter index is (ball - 1) / 15, so ball 31 takes letters[2]. A missing letter gives
        // an empty string, which texto skips.
        texto(p, QRectF(centro.x() - raio, centro.y() - 200, 2 * raio, 130),
              e.letras.value((e.ultima - 1) / 15), 120, Ouro);
        texto(p, QRectF(centro.x() - raio, centro.y() - 90, 2 * raio, 260),
              QStringLiteral("%1").arg(e.ultima, 2, 10, QLatin1Char('0')), 230, Qt::white);
    } else {
        const QString espera = e.encerrado ? QStringLiteral("Fim") : QStringLiteral("--");
        texto(p, QRectF(centro.x() - raio, centro.y() - 130, 2 * raio, 260), espera, 150, TextoApagado);
    }
    QString contagem;
    if (e.encerrado)
        contagem = QStringLiteral("Sorteio encerrado");
    else if (e.emSorteio)
        contagem = QStringLiteral("Pedra %1 de 75").arg(e.sorteadas());
    else
        contagem = QStringLiteral("Aguardando o sorteio");
    // The verification code appears only once the draw has ended and a code exists. Otherwise the
    // count alone fills the larger box.
    if (e.encerrado && !e.codigo.isEmpty()) {
        // The code players can check the draw's record with, under a smaller caption.
        texto(p, QRectF(1290, 652, 600, 50), contagem, 44, Qt::white);
        texto(p, QRectF(1290, 700, 600, 30), QStringLiteral("Código de verificação: ") + e.codigo, 24, Ouro);
    } else {
        texto(p, QRectF(1290, 655, 600, 80), contagem, 58, Qt::white);
    }

    // The last balls before it, the most recent first.
    if (e.sorteadas() > 1)
        texto(p, QRectF(40, 730, 660, 44), QStringLiteral("Últimas pedras"), 30, Ouro, true,
              Qt::AlignLeft | Qt::AlignVCenter);
    const int n = e.sorteadas();
    // The last ball, at index n-1, is already shown large, so this row starts at n-2 and goes back
    // at most five. With n = 3 it shows indices 1 and 0.
    for (int i = 0; i < 5 && n - 2 - i >= 0; ++i)
        bola(p, QPointF(104 + i * 140, 870), 64, e.pedras[size_t(n - 2 - i)], Recente);

    // The patterns in play, as pictures.
    texto(p, QRectF(730, 730, 700, 44), QStringLiteral("Em jogo"), 30, Ouro, true,
          Qt::AlignLeft | Qt::AlignVCenter);
    const int qtd = int(e.padroes.size());
    // Up to ten patterns use five columns, on one or two rows. Above ten they split into two rows
    // of ceil(qtd/2) columns, so 13 patterns give 7 per row.
    const int porLinha = qtd <= 5 ? 5 : qtd <= 10 ? 5 : (qtd + 1) / 2;
    const double largura = 700.0 / porLinha;
    const double lado = qMin(largura - 30, qtd <= 5 ? 150.0 : 84.0);
    const double alturaLinha = qtd <= 5 ? 290 : 150;
    // One size for every caption: the largest that lets each fit its place on one line, or two
    // lines for a caption that would still not fit.
    int tamanhoLegenda = 26;
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        // The loop stops at the first size from 26 down where every caption either fits the column
        // or contains a space and can wrap. If none qualifies it ends at 18.
        for (; tamanhoLegenda > 18; --tamanhoLegenda) {
            f.setPixelSize(tamanhoLegenda);
            const QFontMetricsF fm(f);
            bool cabem = true;
            for (const PadraoSalao& pd : e.padroes)
                cabem = cabem && (fm.horizontalAdvance(pd.legenda) <= largura - 8 ||
                                  pd.legenda.contains(QLatin1Char(' ')));
            if (cabem) break;
        }
    }
    for (int i = 0; i < qtd; ++i) {
        const PadraoSalao& pd = e.padroes[size_t(i)];
        const double x = 730 + (i % porLinha) * largura;
        const double y = 780 + (i / porLinha) * alturaLinha;
        const QRectF fig(x + (largura - lado) / 2 - 8, y, lado, lado);
        // A pattern with no mask shows the third space-separated word of its caption as text in
        // place of the picture.
        if (pd.mascara)
            figura(p, fig, pd.mascara);
        else
            texto(p, fig, QStringLiteral("%1").arg(pd.legenda.section(QLatin1Char(' '), 2, 2)),
                  int(lado * 0.5), Ouro);
        // A height of 2.4 times the font size leaves room for two wrapped caption lines.
        texto(p, QRectF(x - 4, y + lado + 2, largura - 8, 2.4 * tamanhoLegenda), pd.legenda, tamanhoLegenda,
              Qt::white, false, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    }

    // The phone board's address and its QR code.
    if (!m_endereco.isEmpty() && !m_qr.isNull()) {
        texto(p, QRectF(1480, 730, 420, 44), QStringLiteral("Acompanhe no celular"), 30, Ouro);
        const QRectF q(1575, 782, 230, 230);
        p.fillRect(q.adjusted(-6, -6, 6, 6), Qt::white);
        // Smoothing is off so the scaled QR modules keep hard edges for phone cameras.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(q, m_qr);
        texto(p, QRectF(1460, 1022, 450, 44), m_endereco, 28, Qt::white, false);
    }

    // A take-back that undid wins says so, over the board (never as a win).
    if (e.anuncioAtual && e.anuncioAtual->tipo == AnuncioSalao::Tipo::Retirada) {
        // The box is centred on the board's band from 140 to 700, so its top is at 140 + 160 =
        // 300.
        const QRectF caixa(70, 140 + (560 - 240) / 2, 1130, 240);
        p.setPen(QPen(Vermelho, 8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(caixa, 24, 24);
        texto(p, caixa.adjusted(30, 20, -30, -20), e.anuncioAtual->texto(), 54, QColor(0x1a, 0x23, 0x7e),
              true, Qt::AlignCenter | Qt::TextWordWrap);
        // The take-back notice is the last thing painted. The return skips the winners box
        // entirely.
        return;
    }
    // The winners of this ball (or the tie-break as its numbers come), over the board.
    if (!e.anuncio.empty()) {
        const bool desempate = e.anuncioAtual && e.anuncioAtual->tipo == AnuncioSalao::Tipo::PedraMaior;
        const int linhas = qMin<int>(int(e.anuncio.size()), 4);
        const double cabeca = desempate ? 100 : 20;
        // With three winners and no tie-break, h = 20 + 270 + 20 = 310 and the box starts at 140 +
        // 125 = 265. A tie-break adds 80 for the "Pedra maior" heading.
        const double h = cabeca + linhas * 90 + 20;
        const QRectF caixa(70, 140 + (560 - h) / 2, 1130, h);
        p.setPen(QPen(Vermelho, 8));
        p.setBrush(Ouro);
        p.drawRoundedRect(caixa, 24, 24);
        if (desempate)
            texto(p, QRectF(caixa.x() + 20, caixa.y() + 12, caixa.width() - 40, 86),
                  QStringLiteral("Pedra maior"), 72, Vermelho);
        for (int i = 0; i < linhas; ++i) {
            const GanhadorSalao& w = e.anuncio[size_t(i)];
            QString t = QStringLiteral("Cartela %1 — %2").arg(cinco(w.cartela), w.tipo);
            if (desempate)
                t += w.pedraMaior ? QStringLiteral(": %1").arg(*w.pedraMaior) : QString();
            else
                t = QStringLiteral("BINGO! ") + t;
            // The total is whichever is larger, the announced total or the list size. When it
            // exceeds the lines shown, the last line is replaced and counts its own winner too.
            // With a total of 7 and 4 lines, three winners are named and then "e mais 4 cartelas".
            const int total = std::max(e.totalAnuncio, int(e.anuncio.size()));
            if (i == linhas - 1 && total > linhas)
                t = QStringLiteral("e mais %1 cartelas").arg(total - linhas + 1);
            texto(p, QRectF(caixa.x() + 30, caixa.y() + cabeca + i * 90, caixa.width() - 60, 86), t, 60,
                  desempate ? QColor(0x1a, 0x23, 0x7e) : Vermelho);
        }
    }
}

} // namespace draw::ui
