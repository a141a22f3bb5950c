#include "draw/ui/PanelSorteio.h"

#include "app/Services.h"
#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "draw/PedraDigitada.h"
#include "draw/TFormPar.h"
#include "draw/TFormSantinho.h"
#include "draw/TiposPer.h"
#include "draw/ui/ControleSorteio.h"
#include "draw/ui/ControlesSalao.h"
#include "draw/ui/Cores.h"
#include "draw/ui/MontaTela.h"
#include "draw/ui/PainelInicio.h"
#include "draw/ui/PainelOpcoes.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/TFormConf.h"
#include "draw/ui/TFormSorteios.h"
#include "draw/ui/TFormVenc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace draw::ui
{

namespace
{

constexpr int PrimeiroTique = 123; // ms from "OK" or "Continua o sorteio" to the first ball
constexpr int AlturaProjeto = 661;

QString dois(int b)
{
    return QString::number(b + 100).mid(1);
}

} // namespace

using monta::pintaFundo;

QTimer* PanelSorteio::timer() const
{
    return m_controle->timer();
}

PanelSorteio::PanelSorteio(session::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_s(session.draw())
{
    setObjectName(QStringLiteral("PanelSorteio"));
    pintaFundo(this, cores::cinzaTela());
    resize(1316, 661);

    m_board = new PainelPedras(m_session.settings(), this);
    connect(m_board, &PainelPedras::pedraClicada, this, &PanelSorteio::P1Click);

    m_inicio = new PainelInicio(this);
    connect(m_inicio, &PainelInicio::manual, this, [this] { ButtonManualClick(false); });
    connect(m_inicio, &PainelInicio::eletronico, this, [this] { ButtonManualClick(true); });
    connect(m_inicio, &PainelInicio::sair, this, &PanelSorteio::ButtonSairClick);
    montaAcompanha();
    montaFora();
    montaFlutuantes();

    // The screen is laid out in proportion to its size (resizeEvent): no block moves when what
    // it shows changes.
    m_ultima = findChild<QFrame*>(QStringLiteral("PanelUltima"));
    m_opcoesFora = findChild<QFrame*>(QStringLiteral("PanelOpcoesFora"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_board, m_ultima, m_inicio, m_memoOrdem, m_acompanha,
                                                      m_fora, m_opcoesFora}) {
        QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }

    m_controle = new ControleSorteio(m_s, this);
    connect(m_controle, &ControleSorteio::emEspera, m_board, &PainelPedras::setEmEspera);
    connect(m_controle, &ControleSorteio::marca, this, &PanelSorteio::marcaPedra);
    connect(m_controle, &ControleSorteio::sorteia, this, &PanelSorteio::sorteiaUma);
    m_timerFimJogo = new QTimer(this);
    m_timerFimJogo->setObjectName(QStringLiteral("TimerFimJogo"));
    m_timerFimJogo->setInterval(2000);
    connect(m_timerFimJogo, &QTimer::timeout, this, &PanelSorteio::TimerFimJogoTimer);

    // The draw windows, created once with the screen and kept for the run.
    m_venc = new TFormVenc(m_session, this);
    m_venc->setAreaProtegida([this] {
        return QRect(m_board->mapToGlobal(QPoint(0, 0)), m_board->size())
            .united(QRect(m_ultima->mapToGlobal(QPoint(0, 0)), m_ultima->size()));
    });
    connect(m_venc, &TFormVenc::desempateComecou, this, &PanelSorteio::desempateComecou);
    connect(m_venc, &TFormVenc::desempateTerminou, this, &PanelSorteio::desempateTerminou);
    // The hall: its window, the phone board and the voice, in the row kept for them.
    findChild<QWidget*>(QStringLiteral("PanelSalao"))
        ->layout()
        ->addWidget(new ControlesSalao(m_s, m_session, this));
    m_conf = new TFormConf(m_session, this);
    m_conf->setFonteSorteio([this] {
        TFormConf::Sorteio s;
        for (int b = 1; b <= 75; ++b)
            s.drawn[size_t(b)] = m_s.pedraSorteada(b);
        s.ultima = m_s.ultimaPedra();
        return s;
    });
    m_sorteios = new TFormSorteios(m_session, this);
    m_sorteios->setOpcao(m_opcoes->caixaPersonalizado());
    connect(&m_session.customPattern(), &TiposPer::changed, this, [this] { sincronizaOpcoes(); });
    m_santinho = std::make_unique<TFormSantinho>();

    m_memoOrdem->hide(); // empty until a draw starts
    // The start state: start panel, no board.
    m_board->hide();
    m_ultima->hide();
    m_acompanha->hide();
    m_btCont->hide();
    m_panelEletro->hide();
    m_panelInt->hide();
    m_panelImagem->hide();
    m_opcoes->caixaSoUm()->hide();
    sincronizaOpcoes();
}

// The tables still pending when the program closes are written by the main window, which
// hears the close (the screen goes away with it, without a word).
PanelSorteio::~PanelSorteio() = default;

// ---- Options ------------------------------------------------------------------------------

Opcoes PanelSorteio::opcoesDaTela() const
{
    Opcoes o = m_s.opcoes();
    o = m_opcoes->le(o);
    o.padrao = m_session.customPattern().padrao();
    o.armadas = m_cbArmadas->isChecked();
    o.apresentarGanhadoras = m_checkCV->isChecked();
    o.somDasPedras = m_checkSom->isChecked();
    return o;
}

void PanelSorteio::sincronizaOpcoes()
{
    m_s.defineOpcoes(opcoesDaTela());
    emit estadoMudou();
}

void PanelSorteio::mostraOpcoes(const Opcoes& o)
{
    m_opcoes->mostra(o);
}

// ---- Opening, starting and ending ---------------------------------------------------------

bool PanelSorteio::abre()
{
    sincronizaOpcoes();
    const Sorteio::Abertura a =
        m_s.abre(m_session.folder(), m_session.cards(), app::askInBox(&defaultAnswer));
    app::showOutcome(a);
    if (!a.aberto) return false;
    m_btPar->show();
    m_btRel->hide();
    m_opcoes->caixaCheia()->setChecked(true);
    m_lblCAF->clear();
    m_lblPAS->clear();
    m_panelInt->hide();
    m_panelEletro->hide();
    m_btPausa->hide();
    mostraOpcoes(m_s.opcoes()); // the fifteen pattern boxes start unticked
    m_controle->timer()->stop();
    show();
    raise();
    return true;
}

void PanelSorteio::tileOpened()
{
    if (QWidget* p = parentWidget()) {
        p->removeEventFilter(this);
        p->installEventFilter(this);
        setGeometry(p->rect().adjusted(4, 4, -4, -4));
    }
    if (!abre()) hide();
}

void PanelSorteio::ButtonManualClick(bool eletronico)
{
    sincronizaOpcoes();
    Sorteio::Inicio ini;
    ini.tipo = eletronico ? Sorteio::Tipo::Eletronico : Sorteio::Tipo::Manual;
    ini.rodadas = m_inicio->rodadas();
    ini.cartelasPorFolha = m_inicio->cartelasPorFolha();
    ini.premios = m_inicio->premios();
    ini.letras = m_session.settings().letters();
    const Sorteio::ResultadoInicio r = m_s.inicia(ini, app::askInBox(&defaultAnswer));
    if (r.recusa) app::showMessage(*r.recusa);
    app::showOutcome(r); // a damaged "Pedras.cds" moved aside, a file that could not be made
    if (r.recusa) return;
    m_lblCAF->setText(r.legendaCAF);
    m_lblPAS->setText(r.legendaPAS);
    m_venc->recarrega();
    m_inicio->hide();
    m_ultima->show();
    m_acompanha->show();
    m_memoOrdem->show();
    m_memoTexto.clear();
    mostraMemo();
    m_board->show();
    m_btAlea->hide();
    m_btAlea->setEnabled(true);
    mostraContinua(false);
    QCheckBox* soUm = m_opcoes->caixaSoUm();
    soUm->setVisible(eletronico);
    if (eletronico) soUm->setText(QStringLiteral("Priorizar somente um ganhador com cartela cheia"));
    encaixa(soUm);
    mostraPedras();
    m_digitada.clear();
    mostraDigitada();
    setFocus(); // a manual draw takes typed balls; the start buttons are gone
    if (eletronico) {
        for (QRadioButton* rb : {m_rbPedra, m_rbAuto}) {
            rb->setAutoExclusive(false);
            rb->setChecked(false);
            rb->setAutoExclusive(true);
        }
        m_panelEletro->show();
        m_panelEletro->raise();
    }
    if (r.passo) mostraPasso(*r.passo); // its messages were shown with the start's
}

void PanelSorteio::RBPedraaPedraClick()
{
    m_s.escolhePedraAPedra();
    m_panelEletro->hide();
    m_btAlea->show();
    m_btAlea->setEnabled(m_s.qtdSorteadas() < 75);
    m_btAlea->setFocus(); // the key that draws the next ball
}

void PanelSorteio::RBAutomaticoClick()
{
    m_s.escolheAutomatico();
    m_btPausa->show();
    m_panelInt->show();
    m_panelInt->raise();
    m_panelEletro->hide();
    m_editInt->setFocus();
}

void PanelSorteio::ButtonOKIntClick()
{
    if (!m_panelInt->isVisible()) return;
    if (const auto recusa = m_s.confirmaIntervalo(m_editInt->text())) {
        app::showMessage(*recusa);
        return; // the panel stays
    }
    m_panelInt->hide();
    m_controle->timer()->setInterval(PrimeiroTique);
    m_controle->timer()->start();
}

void PanelSorteio::ButtonPausaClick()
{
    m_controle->timer()->stop();
    m_s.pausa();
    mostraContinua(true);
}

void PanelSorteio::ButtonContClick()
{
    m_s.continua();
    m_controle->timer()->setInterval(PrimeiroTique);
    m_controle->timer()->start();
    mostraContinua(false);
}

void PanelSorteio::ButtonFimClick()
{
    if (m_controle->revelando()) return; // the tie-break numbers are still coming
    bool fim = false;
    gravaComEspera([&](const std::function<void(qint64, qint64)>& progresso) {
        const Sorteio::Encerramento e = m_s.encerra(app::askInBox(&defaultAnswer), progresso);
        fim = e.encerrado;
        return app::Outcome(e);
    });
    if (!fim) return;
    m_controle->descartaFila(); // balls clicked for a draw that has ended
    m_controle->timer()->stop();
    m_board->hide();
    m_board->limpa();
    m_inicio->show();
    m_btAlea->hide();
    m_btPausa->hide();
    m_btCont->hide();
    m_acompanha->hide();
    m_ultima->hide();
    m_opcoes->caixaSoUm()->hide();
    m_btRel->hide();
    m_memoOrdem->clear();
    m_memoOrdem->hide();
    m_panelInt->hide();
    m_panelEletro->hide();
    m_panelImagem->hide();
    m_btAlea->setEnabled(true);
    m_btUltima->setText(QString());
    m_venc->fechaLista();
    m_inicio->mostraCodigo(codigoCurto(m_s.hashFinal()));
    emit estadoMudou();
}

void PanelSorteio::ButtonSairClick()
{
    gravaComEspera([&](const std::function<void(qint64, qint64)>& progresso) {
        return m_s.gravaTabelas(false, progresso);
    });
    hide();
    emit fechado();
}

// ---- Balls --------------------------------------------------------------------------------

void PanelSorteio::mostraPedras()
{
    for (int b = 1; b <= 75; ++b) {
        AparenciaCelula look = AparenciaCelula::NaoSorteada;
        switch (m_s.aparencia(b)) {
        case Aparencia::Ultima:
            look = AparenciaCelula::Ultima;
            break;
        case Aparencia::Anterior:
            look = AparenciaCelula::Sorteada;
            break;
        default:
            break;
        }
        m_board->setLook(b, look);
    }
    const int qtd = m_s.qtdSorteadas();
    m_lblNoSorteio->setText(QStringLiteral("75"));
    m_lblSorteadas->setText(QString::number(qtd));
    m_lblRestam->setText(QString::number(75 - qtd));
    m_btUltima->setText(m_s.textoUltima());
    if (m_memoOrdem->toPlainText() != m_s.textoOrdem()) {
        m_memoOrdem->setPlainText(m_s.textoOrdem());
        ajustaOrdem();
        m_memoOrdem->verticalScrollBar()->setValue(m_memoOrdem->verticalScrollBar()->maximum());
    }
    emit estadoMudou();
}

void PanelSorteio::tocaPedra(int b)
{
    if (!m_checkSom->isChecked()) return;
    const QString f = m_session.file(m_s.somDaPedra(b));
    if (QFileInfo::exists(f)) app::sound().play(f);
}

void PanelSorteio::apresentaImagem(int b, bool manual)
{
    if (!m_checkImagem->isChecked()) return;
    const QString file = m_session.file(QStringLiteral("im") + dois(b) + QStringLiteral(".jpg"));
    if (!QFileInfo::exists(file)) return;
    QImageReader reader(file);
    const QImage img = reader.read();
    if (img.isNull()) return;
    BallPanel* p = m_board->pedra(b);
    const QPoint tl = p->mapTo(this, QPoint(0, 0));
    // The picture grows from under its ball to the largest size of its own proportions that the
    // board, the last ball and the draw order leave: the buttons and options below stay free.
    const QRect area = emEscala(8, 8, 1300, 414);
    const QSize fim = img.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF de(tl.x(), tl.y() + 36.0 * height() / AlturaProjeto, 48.0 * fim.width() / fim.height(), 48);
    const QRectF ate(QRect(QPoint(area.x() + (area.width() - fim.width()) / 2, area.y()), fim));
    m_imagem->setPixmap(QPixmap::fromImage(img));
    m_panelImagem->setGeometry(de.toRect());
    m_imagem->setGeometry(QRect(QPoint(0, 0), de.size().toSize()));
    m_panelImagem->raise();
    if (!manual) app::clock().waitWithoutEvents(864);
    m_panelImagem->show();
    m_panelImagem->repaint();
    app::clock().waitWithoutEvents(259);
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        const QRect r(QPoint(int(std::lround(de.left() + t * (ate.left() - de.left()))),
                             int(std::lround(de.top() + t * (ate.top() - de.top())))),
                      QSize(int(std::lround(de.width() + t * (ate.width() - de.width()))),
                            int(std::lround(de.height() + t * (ate.height() - de.height())))));
        m_panelImagem->setGeometry(r);
        m_imagem->setGeometry(QRect(QPoint(0, 0), r.size()));
        m_panelImagem->repaint();
        app::clock().waitWithoutEvents(43);
    }
}

void PanelSorteio::ButtonAleaClick()
{
    if (m_controle->ocupado()) return;
    sorteiaUma();
}

void PanelSorteio::TimerTimer()
{
    m_controle->tique();
}

void PanelSorteio::sorteiaUma()
{
    m_panelImagem->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincronizaOpcoes();
    // What these writes tell is shown with the ball's pass (or at once, without a ball).
    app::Outcome avisos = m_s.gravaOpcoesSorteio();
    const Sorteio::PedraSorteada sorteada = m_s.sorteiaPedra();
    avisos.append(sorteada);
    const std::optional<int> b = sorteada.pedra;
    if (!b) {
        m_controle->timer()->stop();
        if (m_s.qtdSorteadas() >= 75) {
            m_btAlea->setEnabled(false);
        } else if (m_s.sorteioAutomatico()) {
            // The ball could not be stored: the automatic draw waits for the operator.
            m_s.pausa();
            mostraContinua(true);
        }
        app::showOutcome(avisos);
        return;
    }
    if (m_s.qtdSorteadas() >= 75) m_btAlea->setEnabled(false);
    // The hall sees the ball at once; the results follow.
    mostraPedras();
    m_board->repaint();
    m_btUltima->repaint();
    m_memoOrdem->repaint();
    m_ultima->repaint();
    emit pedraApresentada(*b);
    tocaPedra(*b);
    apresentaImagem(*b, false);
    m_controle->timer()->stop();
    if (m_s.prioridadeAplicada()) m_opcoes->caixaSoUm()->setText(QStringLiteral("Prioridade foi aplicada"));
    encaixa(m_opcoes->caixaSoUm());
    const bool sortearVisivel = m_btAlea->isVisible();
    if (sortearVisivel) {
        // While the button is disabled the focus waits on the screen itself, not on the next
        // button (a second key must not open the card check), and comes back with the button.
        if (m_btAlea->hasFocus()) {
            m_focoNoSortear = true;
            setFocus();
        }
        m_btAlea->setEnabled(false);
    }
    const ResultadoPasso r = m_s.confere();
    mostraPasso(r, avisos);
}

void PanelSorteio::P1Click(int ball)
{
    m_controle->pedraPedida(ball, Sorteio::Origem::Clique);
}

void PanelSorteio::desempateComecou()
{
    m_controle->desempateComecou();
    m_aleaAntes = m_btAlea->isEnabled();
    for (QPushButton* b : {m_btAlea, m_btFim, m_btPar})
        b->setEnabled(false);
}

void PanelSorteio::desempateTerminou()
{
    m_controle->desempateTerminou();
    m_btFim->setEnabled(true);
    m_btPar->setEnabled(true);
    if (!m_controle->passando()) m_btAlea->setEnabled(m_aleaAntes && m_s.qtdSorteadas() < 75);
    m_controle->retomaAposDesempate();
}

void PanelSorteio::gravaComEspera(
    const std::function<app::Outcome(const std::function<void(qint64, qint64)>&)>& grava)
{
    // Shown only for a write long enough to be seen; painted at once, without handling events, so
    // no click reaches the draw in the middle of a write.
    constexpr qint64 Longa = 20000;
    bool mostrando = false;
    const app::Outcome avisos = grava([&](qint64 feito, qint64 total) {
        if (total < Longa) return;
        if (!mostrando) {
            mostrando = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_lblGravando->setText(QStringLiteral("Gravando os resultados do sorteio (%1 linhas)...")
                                       .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total)));
            const QSize sz = m_panelGravando->sizeHint().expandedTo(QSize(460, 0));
            m_panelGravando->setGeometry((width() - sz.width()) / 2, (height() - sz.height()) / 2, sz.width(),
                                         sz.height());
            m_panelGravando->show();
            m_panelGravando->raise();
        }
        m_barraGravando->setMaximum(int(total));
        m_barraGravando->setValue(int(feito));
        m_panelGravando->repaint();
    });
    if (mostrando) {
        m_panelGravando->hide();
        QApplication::restoreOverrideCursor();
    }
    app::showOutcome(avisos);
}

void PanelSorteio::marcaPedra(int ball, Sorteio::Origem origem)
{
    sincronizaOpcoes();
    const bool imagemAntes = m_panelImagem->isVisible();
    const Sorteio::ResultadoClique c = m_s.clicaPedra(ball, origem);
    mostraPedras();
    if (c.ignorado) {
        app::showOutcome(c); // the ball could not be stored: it is not shown as drawn
        return;
    }
    if (imagemAntes) m_panelImagem->hide();
    m_board->repaint();
    if (c.marcada) {
        tocaPedra(ball);
        apresentaImagem(ball, true);
    }
    if (c.passo) mostraPasso(*c.passo, c);
}

void PanelSorteio::mostraPasso(const ResultadoPasso& r, const app::Outcome& avisos)
{
    const bool antes = m_controle->comecaPasso(); // the partial report may run inside a ball's closing pause
    // What the ball's own writes told, then the tables of the pass that could not be written.
    app::showOutcome(avisos);
    app::showOutcome(r);
    m_memoTexto = m_s.memo();
    mostraMemo();
    m_memo1->scrollToTop();

    m_btRel->setVisible(r.mostrarGerarRelatorio);
    if (r.mostrarGerarRelatorio) m_santinho->defineMemo(m_s.textoOrdem());
    if (r.opcoesDesmarcadas) {
        m_venc->setQuieto(true);
        mostraOpcoes(m_s.opcoes());
        m_venc->setQuieto(false);
    }
    // The pass has written what it changed (the winners list, the near-full table, the result
    // list); only the partial results, which can reach a million rows, wait for the draw's end.
    m_venc->recarrega();
    emit estadoMudou();
    if (r.iniciarSomFimJogo) m_timerFimJogo->start();
    if (r.mostrarGanhadoras) m_venc->apresenta();
    mostraContinua(m_s.automaticoSuspenso());
    if (r.reiniciarTimer && m_s.sorteioAutomatico() && !m_btCont->isVisible()) m_controle->timer()->start();
    if (r.pausaMs > 0) app::Aguarda(r.pausaMs);
    if (r.reabilitarSortear && m_s.modo() == Sorteio::Modo::PedraAPedra) {
        m_btAlea->setEnabled(m_s.qtdSorteadas() < 75);
        if (m_focoNoSortear && m_btAlea->isEnabled() && (hasFocus() || !focusWidget())) m_btAlea->setFocus();
        m_focoNoSortear = false;
    }
    m_controle->terminaPasso(antes);
}

void PanelSorteio::mostraContinua(bool pausado)
{
    // While the automatic draw waits, "Continua o sorteio" is the one way on: "Pausar o sorteio"
    // comes back with the draw (its room stays, so nothing moves).
    m_btCont->setVisible(pausado);
    m_btPausa->setVisible(!pausado && m_s.sorteioAutomatico());
}

void PanelSorteio::ButtonUltimaClick()
{
    const QString t = m_btUltima->text();
    if (!m_checkSom->isChecked() || t.size() < 3) return;
    const QString f = m_session.file(QStringLiteral("sp") + t.mid(1, 2) + QStringLiteral(".wav"));
    if (QFileInfo::exists(f)) app::sound().play(f);
}

void PanelSorteio::TimerFimJogoTimer()
{
    m_timerFimJogo->stop(); // the tries below wait; the timer must not tick into them
    const QString f = m_session.file(QStringLiteral("fimjogo.wav"));
    for (int i = 0; i < 10; ++i) {
        app::Aguarda(1000);
        if (app::sound().isPlaying()) continue;
        if (QFileInfo::exists(f)) app::sound().playToEnd(f);
        break;
    }
}

void PanelSorteio::ButtonParClick()
{
    if (m_s.qtdSorteadas() == 0) return;
    if (m_controle->revelando()) return;
    m_btPar->setEnabled(false);
    const bool automatico = m_s.sorteioAutomatico();
    if (automatico) {
        m_controle->timer()->stop();
        mostraContinua(true);
    }
    sincronizaOpcoes();
    const std::optional<ResultadoPasso> r = m_s.relatorioParcial();
    if (r) {
        // The rows as this pass left them; the pass's results show as after any ball.
        const std::vector<LinhaPar> rows = m_s.tabelaPar();
        const int qtd = m_s.qtdSorteadas();
        const QString ordem = m_s.textoOrdem();
        mostraPasso(*r, app::Outcome{});
        if (automatico) {
            m_controle->timer()->stop();
            mostraContinua(true); // the automatic draw waits for "Continua o sorteio"
        }
        if (!m_par) m_par = std::make_unique<TFormPar>(); // created on first use
        m_par->preview(rows, qtd, ordem);
    }
    m_btPar->setEnabled(true);
}

void PanelSorteio::ButtonRelClick()
{
    // The record notes the report first; the report prints where the record then stands.
    const Sorteio::CodigoRelatorio codigo = m_s.anotaRelatorioResultado();
    m_santinho->defineCodigo(codigo);
    app::showOutcome(codigo);
    m_santinho->preview(m_s.tabelaMenos());
}

void PanelSorteio::ButtonConfClick()
{
    m_conf->abre();
}

void PanelSorteio::mostraDigitada()
{
    // The ball being typed shows in the product's strip until ENTER or Esc.
    m_produto->setText(m_digitada.isEmpty() ? QStringLiteral("Tombolaria")
                                            : QStringLiteral("Pedra: ") + m_digitada.toUpper() + u'_');
}

void PanelSorteio::keyPressEvent(QKeyEvent* e)
{
    const bool manual = m_acompanha->isVisible() && m_s.modo() != Sorteio::Modo::PedraAPedra &&
                        !m_s.sorteioAutomatico() && !m_panelEletro->isVisible();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (manual) {
        const QString t = e->text();
        if (t.size() == 1 && caracterDePedra(t.front()) && m_digitada.size() < 4) {
            m_digitada += t;
            mostraDigitada();
            return;
        }
        if (!m_digitada.isEmpty() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Escape)) {
            if (e->key() == Qt::Key_Backspace)
                m_digitada.chop(1);
            else
                m_digitada.clear();
            mostraDigitada();
            return;
        }
        if (enter && !m_digitada.isEmpty()) {
            const int ball = pedraDigitada(m_digitada);
            const QString motivo = motivoDigitada(m_digitada, m_session.settings().letters());
            m_digitada.clear();
            mostraDigitada();
            if (ball) {
                m_controle->pedraPedida(ball,
                                        Sorteio::Origem::Teclado); // as its click: queued while a pass runs
            } else {
                // Why nothing was marked, where the typed text was, until the next key.
                if (!motivo.isEmpty()) m_produto->setText(motivo);
                QApplication::beep();
            }
            return;
        }
    } else if (!m_digitada.isEmpty()) {
        m_digitada.clear();
        mostraDigitada();
    }
    // ENTER presses the focused button; otherwise, in a one-by-one draw, ENTER or the space bar
    // draws the next ball.
    if (app::ui::enterNoBotao(this, e)) return;
    if ((enter || e->key() == Qt::Key_Space) && m_btAlea->isVisible() && m_acompanha->isVisible()) {
        if (m_btAlea->isEnabled()) ButtonAleaClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace draw::ui
