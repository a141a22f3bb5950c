#include "draw/ui/PanelSorteio.h"

#include "app/Services.h"
#include "app/ui/Janelas.h"
#include "draw/PedraDigitada.h"
#include "draw/TFormPar.h"
#include "draw/TFormSantinho.h"
#include "draw/TiposPer.h"
#include "draw/ui/Avisos.h"
#include "draw/ui/ControlesSalao.h"
#include "draw/ui/Cores.h"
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
constexpr int LarguraProjeto = 1316, AlturaProjeto = 661;

QString dois(int b)
{
    return QString::number(b + 100).mid(1);
}

QFrame* painel(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::StyledPanel)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    return f;
}

QPushButton* botao(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

void pintaFundo(QWidget* w, const QColor& bg, const QColor& fg = QColor())
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::Base, bg);
    if (fg.isValid()) {
        pal.setColor(QPalette::WindowText, fg);
        pal.setColor(QPalette::Text, fg);
        pal.setColor(QPalette::ButtonText, fg);
    }
    w->setPalette(pal);
}

const QStringList& ajudaRodadas()
{
    static const QStringList t{
        QStringLiteral("ATENÇÃO: Só utilize esse tipo de sorteio se você estiver usando "),
        QStringLiteral("cartelas distintas numa folha."),
        QStringLiteral("Por exemplo: 6 por folha-> cartelas de 1 a 6,  7 a 12, 13 a 18... E "),
        QStringLiteral("se for fazer sorteio por rodada."),
        QStringLiteral("Ex: 6 por folha, 1o. prêmio -> Só vai considerar no sorteio as "),
        QStringLiteral("cartelas 1, 7, 13..."),
        QStringLiteral("Se todas as cartelas distintas concorrerem ao mesmo tempo em "),
        QStringLiteral("uma única rodada, não marque esse tipo de sorteio."),
        QStringLiteral("Se estiver usando qualquer modelo com apenas uma cartela por "),
        QStringLiteral("folha, com vários quadros repetidos,  não marque esse tipo de "),
        QStringLiteral("sorteio.")};
    return t;
}

} // namespace

PanelSorteio::PanelSorteio(session::Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_s(session.draw())
{
    setObjectName(QStringLiteral("PanelSorteio"));
    pintaFundo(this, cores::cinzaTela());
    resize(1316, 661);

    m_board = new PainelPedras(m_session.settings(), this);
    connect(m_board, &PainelPedras::pedraClicada, this, &PanelSorteio::P1Click);

    montaInicio();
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

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    connect(m_timer, &QTimer::timeout, this, &PanelSorteio::TimerTimer);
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
    findChild<QWidget*>(QStringLiteral("PanelSalao"))->layout()->addWidget(new ControlesSalao(*this, this));
    m_conf = new TFormConf(m_session, this);
    m_conf->setFonteSorteio([this] {
        TFormConf::Sorteio s;
        for (int b = 1; b <= 75; ++b)
            s.drawn[size_t(b)] = m_s.pedraSorteada(b);
        s.ultima = m_s.ultimaPedra();
        return s;
    });
    m_sorteios = new TFormSorteios(m_session, this);
    m_sorteios->setOpcao(m_cbPer);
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
    m_panelLinhas->hide();
    m_panelColunas->hide();
    m_cbSoUm->hide();
    m_memo8->hide();
    m_panelDist->hide();
    sincronizaOpcoes();
}

PanelSorteio::~PanelSorteio()
{
    m_s.gravaTabelas();
    mostraAvisos(m_s);
}

QCheckBox* PanelSorteio::opcao(QWidget* parent, const char* name, const QString& caption)
{
    auto* cb = new QCheckBox(caption, parent);
    cb->setObjectName(QLatin1String(name));
    connect(cb, &QCheckBox::clicked, this, [this] { sincronizaOpcoes(); });
    return cb;
}

void PanelSorteio::montaInicio()
{
    m_inicio = painel(this, "PanelInicio", QFrame::NoFrame);
    pintaFundo(m_inicio, cores::cinzaTela());
    auto* outer = new QHBoxLayout(m_inicio);
    outer->addStretch(1);
    auto* col = new QVBoxLayout;
    outer->addLayout(col, 3);
    outer->addStretch(1);

    auto* titulo = new QLabel(QStringLiteral("Sorteio"), m_inicio);
    titulo->setObjectName(QStringLiteral("LabelTituloInicio"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont tf = titulo->font();
    tf.setPointSize(26);
    tf.setBold(true);
    titulo->setFont(tf);
    pintaFundo(titulo, cores::cinzaTela(), cores::navy());
    col->addStretch(1);
    col->addWidget(titulo);

    auto* botoes = new QHBoxLayout;
    m_btManual = botao(m_inicio, "ButtonManual", QStringLiteral("Sorteio manual"));
    m_btEletronico = botao(m_inicio, "ButtonEletronico", QStringLiteral("Sorteio eletrônico"));
    m_btSair = botao(m_inicio, "ButtonSair", QStringLiteral("Sai"));
    for (QPushButton* b : {m_btManual, m_btEletronico, m_btSair}) {
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(56);
        botoes->addWidget(b);
    }
    col->addLayout(botoes);
    connect(m_btManual, &QPushButton::clicked, this, [this] { ButtonManualClick(false); });
    connect(m_btEletronico, &QPushButton::clicked, this, [this] { ButtonManualClick(true); });
    connect(m_btSair, &QPushButton::clicked, this, &PanelSorteio::ButtonSairClick);

    m_cbHabilita = new QCheckBox(QStringLiteral("Habilita sorteio por rodadas"), m_inicio);
    m_cbHabilita->setObjectName(QStringLiteral("CBHabilita"));
    col->addWidget(m_cbHabilita);
    auto* rod = new QHBoxLayout;
    m_memo8 = new QPlainTextEdit(m_inicio);
    m_memo8->setObjectName(QStringLiteral("Memo8"));
    m_memo8->setReadOnly(true);
    m_memo8->setPlainText(ajudaRodadas().join(u'\n'));
    m_memo8->setMinimumHeight(120);
    rod->addWidget(m_memo8, 3);
    m_panelDist = painel(m_inicio, "PanelDist", QFrame::StyledPanel);
    auto* dist = new QGridLayout(m_panelDist);
    auto* dt = new QLabel(QStringLiteral("Sorteio de cartelas distintas por folha"), m_panelDist);
    dt->setObjectName(QStringLiteral("LabelDist"));
    QFont bf = dt->font();
    bf.setBold(true);
    dt->setFont(bf);
    dist->addWidget(dt, 0, 0, 1, 2);
    dist->addWidget(new QLabel(QStringLiteral("Número de cartelas por folha"), m_panelDist), 1, 0);
    m_editCAF = new QLineEdit(m_panelDist);
    m_editCAF->setObjectName(QStringLiteral("EditCAF"));
    m_editCAF->setMaximumWidth(80);
    dist->addWidget(m_editCAF, 1, 1);
    auto* pasLbl = new QVBoxLayout;
    for (const QString& t : {QStringLiteral("Número(s) do(s) prêmio(s) a sortear"),
                             QStringLiteral("nesta rodada"), QStringLiteral("(Separados por vírgula)")})
        pasLbl->addWidget(new QLabel(t, m_panelDist));
    dist->addLayout(pasLbl, 2, 0);
    m_editPAS = new QLineEdit(m_panelDist);
    m_editPAS->setObjectName(QStringLiteral("EditPAS"));
    m_editPAS->setMaxLength(30);
    dist->addWidget(m_editPAS, 2, 1);
    rod->addWidget(m_panelDist, 2);
    col->addLayout(rod);
    col->addStretch(1);
    // After a draw: the verification code of its record (its final hash, short form).
    m_lblCodigo = new QLabel(m_inicio);
    m_lblCodigo->setObjectName(QStringLiteral("LabelCodigoSorteio"));
    m_lblCodigo->setAlignment(Qt::AlignCenter);
    m_lblCodigo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont cf = m_lblCodigo->font();
    cf.setPointSize(13);
    cf.setBold(true);
    m_lblCodigo->setFont(cf);
    pintaFundo(m_lblCodigo, cores::cinzaTela(), cores::navy());
    m_lblCodigo->hide();
    col->addWidget(m_lblCodigo);
    // The help, the rounds panel and the code keep their room while hidden: nothing moves.
    for (QWidget* w : std::initializer_list<QWidget*>{m_memo8, m_panelDist, m_lblCodigo}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    connect(m_cbHabilita, &QCheckBox::toggled, this, [this](bool on) {
        m_memo8->setVisible(on);
        m_panelDist->setVisible(on);
    });
}

void PanelSorteio::montaAcompanha()
{
    // The last ball and the counts, beside the board.
    QFrame* ultima = painel(this, "PanelUltima", QFrame::StyledPanel);
    pintaFundo(ultima, QColor(0xEC, 0xEC, 0xF4));
    auto* uv = new QVBoxLayout(ultima);
    uv->setContentsMargins(8, 6, 8, 6);
    m_tituloUltima = new QLabel(QStringLiteral("Última pedra sorteada"), ultima);
    m_tituloUltima->setAlignment(Qt::AlignCenter);
    m_tituloUltima->setWordWrap(true);
    pintaFundo(m_tituloUltima, QColor(0xEC, 0xEC, 0xF4), cores::navy());
    uv->addWidget(m_tituloUltima);
    m_btUltima = new QPushButton(ultima);
    m_btUltima->setObjectName(QStringLiteral("ButtonUltima"));
    m_btUltima->setFlat(true);
    m_btUltima->setAutoFillBackground(true);
    m_btUltima->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // its text moves nothing
    m_btUltima->setStyleSheet(QStringLiteral(
        "QPushButton#ButtonUltima { background-color: #800080; color: white; border: 3px solid #4a004a;"
        " border-radius: 12px; font-weight: bold; }"));
    m_btUltima->installEventFilter(this);
    connect(m_btUltima, &QPushButton::clicked, this, &PanelSorteio::ButtonUltimaClick);
    uv->addWidget(m_btUltima, 10);
    auto* counts = new QGridLayout;
    auto addCount = [&](int row, const QString& title, QLabel*& value, const char* name,
                        const QString& initial) {
        auto* t = new QLabel(title, ultima);
        pintaFundo(t, QColor(0xEC, 0xEC, 0xF4), cores::navy());
        m_titulosContagem << t;
        value = new QLabel(initial, ultima);
        value->setObjectName(QLatin1String(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pintaFundo(value, QColor(0xEC, 0xEC, 0xF4), cores::marrom());
        m_titulosContagem << value;
        counts->addWidget(t, row, 0);
        counts->addWidget(value, row, 1);
    };
    addCount(0, QStringLiteral("Pedras no sorteio:"), m_lblNoSorteio, "LabelnoSorteio", QStringLiteral("75"));
    addCount(1, QStringLiteral("Pedras Sorteadas:"), m_lblSorteadas, "LabelSorteadas", QStringLiteral("0"));
    addCount(2, QStringLiteral("Restam:"), m_lblRestam, "LabelRestam", QStringLiteral("75"));
    uv->addLayout(counts, 6);
    // A free row for the hall display's controls.
    auto* salao = new QWidget(ultima);
    salao->setObjectName(QStringLiteral("PanelSalao"));
    auto* sh = new QHBoxLayout(salao);
    sh->setContentsMargins(0, 0, 0, 0);
    QSizePolicy ssp(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ssp.setRetainSizeWhenHidden(true);
    salao->setSizePolicy(ssp);
    uv->addWidget(salao, 5);

    // The follow-up panel under the board: the memo, the options, the room of the line and
    // column choice, the buttons. Each column keeps its share of the width whatever it shows.
    m_acompanha = painel(this, "PanelAcompanha", QFrame::StyledPanel);
    auto* h = new QHBoxLayout(m_acompanha);
    h->setContentsMargins(6, 4, 6, 4);
    auto coluna = [this](QWidget* w, const char* name) {
        if (!w) w = new QWidget(m_acompanha);
        w->setObjectName(QLatin1String(name));
        QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
        return w;
    };

    QWidget* memoBox = coluna(nullptr, "PanelMemo");
    auto* memoCol = new QVBoxLayout(memoBox);
    memoCol->setContentsMargins(0, 0, 0, 0);
    memoCol->setSpacing(2);
    m_lblMemo1 = new QLabel(QStringLiteral("Acompanhamento do sorteio"), memoBox);
    m_lblMemo1->setObjectName(QStringLiteral("LabelMemo1"));
    m_lblMemo1->installEventFilter(this);
    m_lblMemo1->setToolTip(QStringLiteral("Duplo clique apresenta/oculta o quadro amarelo"));
    memoCol->addWidget(m_lblMemo1);
    // The draw memo can hold tens of thousands of lines: a list of lines keeps it instant. Long
    // lines are wrapped to the memo's width (mostraMemo), never cut behind a scroll bar.
    m_memo1 = new QListView(memoBox);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memoLinhas = new QStringListModel(this);
    m_memo1->setModel(m_memoLinhas);
    m_memo1->setUniformItemSizes(true);
    m_memo1->setSelectionMode(QAbstractItemView::NoSelection);
    m_memo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_memo1->setFocusPolicy(Qt::NoFocus);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setToolTip(QStringLiteral("Duplo clique apresenta/oculta o quadro amarelo"));
    QSizePolicy msp(QSizePolicy::Ignored, QSizePolicy::Ignored);
    msp.setRetainSizeWhenHidden(true);
    m_memo1->setSizePolicy(msp);
    m_memo1->viewport()->installEventFilter(this);
    pintaFundo(m_memo1, cores::amarelo(), Qt::black);
    memoCol->addWidget(m_memo1, 1);
    m_lblCAF = new QLabel(memoBox);
    m_lblCAF->setObjectName(QStringLiteral("LabelCAF"));
    m_lblPAS = new QLabel(memoBox);
    m_lblPAS->setObjectName(QStringLiteral("LabelPAS"));
    for (QLabel* l : {m_lblCAF, m_lblPAS})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    memoCol->addWidget(m_lblCAF);
    memoCol->addWidget(m_lblPAS);
    h->addWidget(memoBox, 33);

    auto* opcoes = coluna(painel(m_acompanha, "PanelOpcoes", QFrame::StyledPanel), "PanelOpcoes");
    m_panelOpcoes = opcoes;
    opcoes->installEventFilter(this);
    montaOpcoes(opcoes);
    h->addWidget(opcoes, 32);

    m_escolha = coluna(nullptr, "PanelEscolha");
    h->addWidget(m_escolha, 14);

    m_botoes = coluna(nullptr, "PanelBotoes");
    auto* bt = new QGridLayout(m_botoes);
    bt->setContentsMargins(0, 0, 0, 0);
    bt->setVerticalSpacing(3);
    m_btAlea = botao(m_botoes, "ButtonAlea", QStringLiteral("Sortear pedra"));
    m_btAlea->setStyleSheet(QStringLiteral(
        "QPushButton#ButtonAlea { background-color: #1b5e20; color: white; font-weight: bold;"
        " border-radius: 8px; padding: 6px; } QPushButton#ButtonAlea:disabled { "
        "background-color: #8a9a8b; } QPushButton#ButtonAlea:focus { border: 3px solid #ffd54f; }"));
    m_btAlea->setToolTip(QStringLiteral("Espaço ou Enter sorteia a próxima pedra"));
    m_btConf = botao(m_botoes, "ButtonConf", QStringLiteral("Confere cartela"));
    m_btFim = botao(m_botoes, "ButtonFim", QStringLiteral("Encerra o sorteio"));
    m_btPausa = botao(m_botoes, "ButtonPausa", QStringLiteral("Pausar o sorteio"));
    m_btSorteios = botao(m_botoes, "ButtonSorteios", QStringLiteral("Outros tipos de sorteio "));
    m_btSorteios->setToolTip(QStringLiteral("Clique para ver a imagem dos tipos de sorteio"));
    m_btRel = botao(m_botoes, "ButtonRel", QStringLiteral("Gerar relatório"));
    m_btPar = botao(m_botoes, "ButtonPar", QStringLiteral("Relatório da pedra"));
    bt->addWidget(m_btAlea, 0, 0, 2, 1);
    bt->addWidget(m_btPausa, 2, 0);
    bt->addWidget(m_btConf, 3, 0);
    bt->addWidget(m_btSorteios, 4, 0);
    bt->addWidget(m_btPar, 5, 0);
    bt->addWidget(m_btRel, 6, 0);
    bt->addWidget(m_btFim, 7, 0);
    for (int r = 0; r < 8; ++r)
        bt->setRowStretch(r, 1);
    h->addWidget(m_botoes, 23);
    // Whatever is hidden keeps its place: the electronic choice and the interval box appear
    // where "Sortear pedra" and "Pausar o sorteio" will be.
    for (QPushButton* b : {m_btAlea, m_btPausa, m_btConf, m_btSorteios, m_btRel, m_btPar, m_btFim}) {
        QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
    }
    m_btAlea->hide();
    m_btPausa->hide();
    m_btRel->hide();

    connect(m_btAlea, &QPushButton::clicked, this, &PanelSorteio::ButtonAleaClick);
    connect(m_btConf, &QPushButton::clicked, this, &PanelSorteio::ButtonConfClick);
    connect(m_btFim, &QPushButton::clicked, this, &PanelSorteio::ButtonFimClick);
    connect(m_btPausa, &QPushButton::clicked, this, &PanelSorteio::ButtonPausaClick);
    connect(m_btSorteios, &QPushButton::clicked, this, [this] { m_sorteios->abre(); });
    connect(m_btRel, &QPushButton::clicked, this, &PanelSorteio::ButtonRelClick);
    connect(m_btPar, &QPushButton::clicked, this, &PanelSorteio::ButtonParClick);
}

void PanelSorteio::montaOpcoes(QWidget* box)
{
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    m_cbLinha = opcao(box, "CBLinha", QStringLiteral("Linha"));
    m_cbColuna = opcao(box, "CBColuna", QStringLiteral("Coluna"));
    m_cbTe = opcao(box, "CBTe", QStringLiteral("Tê"));
    m_cbCruz = opcao(box, "CBCruz", QStringLiteral("Cruz"));
    m_cbXis = opcao(box, "CBXis", QStringLiteral("Xis"));
    m_cbJanelao = opcao(box, "CBJanelao", QStringLiteral("Janelão"));
    m_cbJanelinha = opcao(box, "CBJanelinha", QStringLiteral("Janelinha"));
    m_cbAranha = opcao(box, "CBAranha", QStringLiteral("Aranha"));
    m_cbDia = opcao(box, "CBDia", QStringLiteral("Diagonal"));
    m_cbBin = opcao(box, "CBBin", QStringLiteral("Bin"));
    m_cbPorta = opcao(box, "CBPorta", QStringLiteral("Porta"));
    m_cbEle = opcao(box, "CBEle", QStringLiteral("Ele"));
    m_cbU = opcao(box, "CBU", QStringLiteral("U"));
    m_cbCantos = opcao(box, "CBCantos", QStringLiteral("Cantos"));
    m_cbDuasLCD = opcao(box, "CBDuasLCD", QStringLiteral("2 Li/Co/Di"));
    m_cbDuasLCD->setToolTip(QStringLiteral(
        "A cartela bate com duas linhas quaisquer, seja a própria linha, coluna, ou diagonal"));
    m_cbPer = opcao(box, "CBPer", QStringLiteral("Personalizado"));
    m_cbPer->setToolTip(QStringLiteral("Clique em Outros tipos de sorteio para personalizar. Nomeie o tipo e "
                                       "marque o desenho do tipo."));
    const QList<QCheckBox*> grade{m_cbLinha,   m_cbColuna,    m_cbTe,     m_cbCruz,   m_cbXis,
                                  m_cbJanelao, m_cbJanelinha, m_cbAranha, m_cbDia,    m_cbBin,
                                  m_cbPorta,   m_cbEle,       m_cbU,      m_cbCantos, m_cbDuasLCD};
    for (int i = 0; i < grade.size(); ++i)
        g->addWidget(grade[i], i % 5, i / 5);
    auto* bate = new QHBoxLayout;
    m_cbPedras = opcao(box, "CBPedras", QStringLiteral("Bate com "));
    m_editPedras = new QLineEdit(box);
    m_editPedras->setObjectName(QStringLiteral("EditPedras"));
    m_editPedras->setMaximumWidth(44);
    auto* lp = new QLabel(QStringLiteral("pedras"), box);
    bate->addWidget(m_cbPedras);
    bate->addWidget(m_editPedras);
    bate->addWidget(lp);
    bate->addStretch();
    g->addLayout(bate, 5, 0, 1, 2);
    g->addWidget(m_cbPer, 5, 2);
    m_cbSorteado = opcao(box, "CBSorteado", QStringLiteral("Desmarca após sorteado"));
    m_cbSorteado->setChecked(true);
    g->addWidget(m_cbSorteado, 6, 0, 1, 3);
    m_cbSoUm = new QCheckBox(QStringLiteral("Priorizar somente um ganhador com cartela cheia"), box);
    m_cbSoUm->setObjectName(QStringLiteral("CBSoUm"));
    connect(m_cbSoUm, &QCheckBox::clicked, this, [this] { sincronizaOpcoes(); });
    g->addWidget(m_cbSoUm, 7, 0, 1, 3);
    // Every box keeps its place whatever is ticked, shown or captioned.
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbPedras, m_editPedras, lp})
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (int c = 0; c < 3; ++c)
        g->setColumnStretch(c, 1);
    for (int r = 0; r < 8; ++r)
        g->setRowStretch(r, 1);
    m_cbCheia = opcao(box, "CBCheia", QStringLiteral("Sorteia cartela cheia"));
    m_cbCheia->setChecked(true);
    m_cbCheia->hide();
    connect(m_editPedras, &QLineEdit::textChanged, this, [this] {
        // EditPedrasChange: N of "Bate com " changes, then the options record is written.
        sincronizaOpcoes();
        m_s.gravaOpcoesSorteio();
        mostraAvisos(m_s);
    });
    connect(m_cbLinha, &QCheckBox::clicked, this, &PanelSorteio::CBLinhaClick);
    connect(m_cbColuna, &QCheckBox::clicked, this, &PanelSorteio::CBColunaClick);
}

void PanelSorteio::montaFora()
{
    // The product name over the boxes that stay on the screen during the whole draw.
    m_fora = painel(this, "PanelProduto", QFrame::StyledPanel);
    pintaFundo(m_fora, cores::navy(), Qt::white);
    auto* v = new QVBoxLayout(m_fora);
    m_produto = new QLabel(QStringLiteral("Tombolaria"), m_fora);
    m_produto->setObjectName(QStringLiteral("LabelProduto"));
    m_produto->setAlignment(Qt::AlignCenter);
    m_produto->setWordWrap(true);
    pintaFundo(m_produto, cores::navy(), QColor(0xFF, 0xD5, 0x4F));
    v->setContentsMargins(4, 2, 4, 2);
    v->addWidget(m_produto);

    auto* box = painel(this, "PanelOpcoesFora", QFrame::StyledPanel);
    box->installEventFilter(this);
    auto* b = new QVBoxLayout(box);
    m_btCont = botao(box, "ButtonCont", QStringLiteral("Continua o sorteio"));
    m_btCont->setStyleSheet(QStringLiteral("QPushButton#ButtonCont { background-color: #e65100; color: white;"
                                           " font-weight: bold; border-radius: 8px; padding: 6px; }"));
    QSizePolicy csp(QSizePolicy::Ignored, QSizePolicy::Ignored);
    csp.setRetainSizeWhenHidden(true); // the boxes under it stay where they are
    m_btCont->setSizePolicy(csp);
    connect(m_btCont, &QPushButton::clicked, this, &PanelSorteio::ButtonContClick);
    m_checkCV = new QCheckBox(QStringLiteral("Apresentar cartelas ganhadoras"), box);
    m_checkCV->setObjectName(QStringLiteral("CheckCV"));
    m_checkCV->setChecked(true);
    m_checkSom = new QCheckBox(QStringLiteral("Som das pedras"), box);
    m_checkSom->setObjectName(QStringLiteral("CheckSom"));
    m_checkSom->setChecked(true);
    m_checkImagem = new QCheckBox(QStringLiteral("Imagem das pedras"), box);
    m_checkImagem->setObjectName(QStringLiteral("CheckImagem"));
    m_checkImagem->setChecked(true);
    m_cbArmadas = new QCheckBox(QStringLiteral("Apresenta cartelas armadas"), box);
    m_cbArmadas->setObjectName(QStringLiteral("CBArmadas"));
    for (QCheckBox* c : {m_checkCV, m_checkSom, m_cbArmadas})
        connect(c, &QCheckBox::clicked, this, [this] { sincronizaOpcoes(); });
    connect(m_checkCV, &QCheckBox::clicked, this, [this](bool on) {
        // CheckCVClick: ticking shows the winners window on its last row.
        if (on) m_venc->apresenta();
    });
    b->addWidget(m_btCont, 3);
    // Rows of their own height, whatever size their letters take.
    for (QCheckBox* c : {m_checkCV, m_checkSom, m_checkImagem, m_cbArmadas}) {
        c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->addWidget(c, 1);
    }
    m_btTelaCheia = botao(box, "ButtonTelaCheia", QStringLiteral("Tela cheia"));
    m_btTelaCheia->setToolTip(QStringLiteral("Tela cheia liga e desliga (F11)"));
    connect(m_btTelaCheia, &QPushButton::clicked, this, [this] { app::ui::alternaTelaCheia(window()); });
    m_btTelaCheia->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    b->addWidget(m_btTelaCheia, 1);

    m_memoOrdem = new QPlainTextEdit(this);
    m_memoOrdem->setObjectName(QStringLiteral("MemoOrdem"));
    m_memoOrdem->setReadOnly(true);
    m_memoOrdem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoOrdem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pintaFundo(m_memoOrdem, Qt::white, cores::navy());
}

void PanelSorteio::montaFlutuantes()
{
    m_panelEletro = painel(m_botoes, "PanelEletro", QFrame::Box);
    pintaFundo(m_panelEletro, QColor(0xFF, 0xF8, 0xE1), cores::navy());
    auto* ev = new QGridLayout(m_panelEletro);
    ev->setContentsMargins(10, 4, 10, 4);
    ev->setVerticalSpacing(2);
    auto* et = new QLabel(QStringLiteral("Sorteio eletrônico"), m_panelEletro);
    et->setObjectName(QStringLiteral("LabelEletro"));
    QFont ef = et->font();
    ef.setPointSize(16);
    ef.setBold(true);
    et->setFont(ef);
    ev->addWidget(et, 0, 0, 1, 2);
    m_rbPedra = new QRadioButton(QStringLiteral("Sortear pedra-a-pedra"), m_panelEletro);
    m_rbPedra->setObjectName(QStringLiteral("RBPedraaPedra"));
    m_rbAuto = new QRadioButton(QStringLiteral("Automático"), m_panelEletro);
    m_rbAuto->setObjectName(QStringLiteral("RBAutomatico"));
    ef.setPointSize(14);
    ef.setBold(false);
    m_rbPedra->setFont(ef);
    m_rbAuto->setFont(ef);
    ev->addWidget(m_rbPedra, 1, 0);
    ev->addWidget(m_rbAuto, 2, 0);
    connect(m_rbPedra, &QRadioButton::clicked, this, &PanelSorteio::RBPedraaPedraClick);
    connect(m_rbAuto, &QRadioButton::clicked, this, &PanelSorteio::RBAutomaticoClick);

    m_panelInt = painel(m_botoes, "PanelInt", QFrame::Box);
    pintaFundo(m_panelInt, QColor(0xFF, 0xF8, 0xE1), cores::navy());
    auto* iv = new QGridLayout(m_panelInt);
    iv->setContentsMargins(10, 4, 10, 4);
    iv->setVerticalSpacing(2);
    auto* il = new QLabel(QStringLiteral("Intervalo do sorteio automático (segundos)"), m_panelInt);
    il->setFont(ef);
    il->setWordWrap(true);
    m_editInt = new QLineEdit(QStringLiteral("4"), m_panelInt);
    m_editInt->setObjectName(QStringLiteral("EditInt"));
    m_editInt->setFont(ef);
    m_editInt->setMaximumWidth(70);
    m_btOKInt = botao(m_panelInt, "ButtonOKInt", QStringLiteral("OK"));
    m_btOKInt->setFont(ef);
    iv->addWidget(il, 0, 0, 1, 2);
    iv->addWidget(m_editInt, 1, 0);
    iv->addWidget(m_btOKInt, 1, 1);
    connect(m_btOKInt, &QPushButton::clicked, this, &PanelSorteio::ButtonOKIntClick);
    connect(m_editInt, &QLineEdit::returnPressed, this, &PanelSorteio::ButtonOKIntClick);
    // Over "Sortear pedra" and "Pausar o sorteio", whose room they take while shown.
    auto* bt = static_cast<QGridLayout*>(m_botoes->layout());
    for (QFrame* f : {m_panelEletro, m_panelInt}) {
        f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        bt->addWidget(f, 0, 0, 3, 1);
    }

    // Line and column choice, in their own room beside the options.
    auto* escolhas = new QGridLayout(m_escolha);
    escolhas->setContentsMargins(0, 0, 0, 0);
    auto escolha = [this, escolhas](const char* name, const char* qName, const QString& qCaption,
                                    const char* sName, const QString& sCaption, const char* boxesName,
                                    std::array<QCheckBox*, 5>& boxes, const QStringList& names,
                                    const QStringList& captions, const char* okName, QRadioButton*& rq,
                                    QRadioButton*& rs, QWidget*& boxesPanel, QPushButton*& ok) {
        QFrame* f = painel(m_escolha, name, QFrame::Box);
        pintaFundo(f, QColor(0xE8, 0xF0, 0xFF), cores::navy());
        f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(1);
        rq = new QRadioButton(qCaption, f);
        rq->setObjectName(QLatin1String(qName));
        rs = new QRadioButton(sCaption, f);
        rs->setObjectName(QLatin1String(sName));
        v->addWidget(rq);
        v->addWidget(rs);
        boxesPanel = new QWidget(f);
        boxesPanel->setObjectName(QLatin1String(boxesName));
        QSizePolicy bsp(QSizePolicy::Ignored, QSizePolicy::Ignored);
        bsp.setRetainSizeWhenHidden(true); // "OK" stays where it is
        boxesPanel->setSizePolicy(bsp);
        auto* bv = new QVBoxLayout(boxesPanel);
        bv->setContentsMargins(12, 0, 0, 0);
        bv->setSpacing(0);
        for (int i = 0; i < 5; ++i) {
            boxes[size_t(i)] = new QCheckBox(captions.at(i), boxesPanel);
            boxes[size_t(i)]->setObjectName(names.at(i));
            bv->addWidget(boxes[size_t(i)]);
            connect(boxes[size_t(i)], &QCheckBox::clicked, this, [this] { sincronizaOpcoes(); });
        }
        v->addWidget(boxesPanel, 1);
        ok = botao(f, okName, QStringLiteral("OK"));
        v->addWidget(ok);
        escolhas->addWidget(f, 0, 0);
        return f;
    };
    m_panelLinhas = escolha("PanelLinhas", "RBQL", QStringLiteral("Qualquer linha"), "RBSL",
                            QStringLiteral("Selecionar linha "), "PanelLins", m_cbLinhas,
                            {"CBLinha1", "CBLinha2", "CBLinha3", "CBLinha4", "CBLinha5"},
                            {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5"}, "ButtonSaiLin", m_rbQL,
                            m_rbSL, m_panelLins, m_btSaiLin);
    m_panelColunas = escolha("PanelColunas", "RBQC", QStringLiteral("Qualquer coluna"), "RBSC",
                             QStringLiteral("Selecionar coluna "), "PanelCols", m_cbColunas,
                             {"CBColunaB", "CBColunaI", "CBColunaN", "CBColunaG", "CBColunaO"},
                             {"Coluna B", "Coluna  I", "Coluna N", "Coluna G", "Coluna O"}, "ButtonSaiCol",
                             m_rbQC, m_rbSC, m_panelCols, m_btSaiCol);
    connect(m_rbQL, &QRadioButton::clicked, this, &PanelSorteio::RBQLClick);
    connect(m_rbSL, &QRadioButton::clicked, this, &PanelSorteio::RBQLClick);
    connect(m_btSaiLin, &QPushButton::clicked, this, &PanelSorteio::ButtonSaiLinClick);
    connect(m_rbQC, &QRadioButton::clicked, this, &PanelSorteio::RBQCClick);
    connect(m_rbSC, &QRadioButton::clicked, this, &PanelSorteio::RBQCClick);
    connect(m_btSaiCol, &QPushButton::clicked, this, &PanelSorteio::ButtonSaiColClick);

    for (QWidget* w : {static_cast<QWidget*>(m_panelLinhas), static_cast<QWidget*>(m_panelColunas),
                       static_cast<QWidget*>(m_panelEletro), m_panelLins, m_panelCols})
        w->installEventFilter(this);

    m_panelImagem = painel(this, "PanelImagem", QFrame::NoFrame);
    m_imagem = new QLabel(m_panelImagem);
    m_imagem->setObjectName(QStringLiteral("Imagem"));
    m_imagem->setScaledContents(true);
    m_imagem->installEventFilter(this);

    m_panelGravando = painel(this, "PanelGravando", QFrame::Box);
    pintaFundo(m_panelGravando, QColor(0xFF, 0xFF, 0xE1));
    auto* gv = new QVBoxLayout(m_panelGravando);
    gv->setContentsMargins(16, 12, 16, 12);
    m_lblGravando = new QLabel(m_panelGravando);
    m_lblGravando->setObjectName(QStringLiteral("LabelGravando"));
    QFont gf = m_lblGravando->font();
    gf.setPointSize(12);
    gf.setBold(true);
    m_lblGravando->setFont(gf);
    gv->addWidget(m_lblGravando);
    m_barraGravando = new QProgressBar(m_panelGravando);
    m_barraGravando->setObjectName(QStringLiteral("BarraGravando"));
    gv->addWidget(m_barraGravando);
    m_panelGravando->hide();
}

// ---- Options ------------------------------------------------------------------------------

Opcoes PanelSorteio::opcoesDaTela() const
{
    Opcoes o = m_s.opcoes();
    auto escolha = [](QRadioButton* q, QRadioButton* s) {
        return q->isChecked() ? Escolha::Qualquer : s->isChecked() ? Escolha::Selecionar : Escolha::Nenhuma;
    };
    o.linha = m_cbLinha->isChecked();
    o.escolhaLinha = escolha(m_rbQL, m_rbSL);
    o.coluna = m_cbColuna->isChecked();
    o.escolhaColuna = escolha(m_rbQC, m_rbSC);
    for (int i = 0; i < 5; ++i) {
        o.linhas[size_t(i)] = m_cbLinhas[size_t(i)]->isChecked();
        o.colunas[size_t(i)] = m_cbColunas[size_t(i)]->isChecked();
    }
    o.te = m_cbTe->isChecked();
    o.cruz = m_cbCruz->isChecked();
    o.xis = m_cbXis->isChecked();
    o.janelao = m_cbJanelao->isChecked();
    o.janelinha = m_cbJanelinha->isChecked();
    o.aranha = m_cbAranha->isChecked();
    o.diagonal = m_cbDia->isChecked();
    o.bin = m_cbBin->isChecked();
    o.porta = m_cbPorta->isChecked();
    o.ele = m_cbEle->isChecked();
    o.u = m_cbU->isChecked();
    o.cantos = m_cbCantos->isChecked();
    o.duasLCD = m_cbDuasLCD->isChecked();
    o.bateCom = m_cbPedras->isChecked();
    o.nBateCom = Opcoes::nDeBateCom(m_editPedras->text());
    o.personalizado = m_cbPer->isChecked();
    o.padrao = m_session.customPattern().padrao();
    o.armadas = m_cbArmadas->isChecked();
    o.desmarca = m_cbSorteado->isChecked();
    o.apresentarGanhadoras = m_checkCV->isChecked();
    o.somDasPedras = m_checkSom->isChecked();
    o.priorizarUm = m_cbSoUm->isChecked();
    return o;
}

void PanelSorteio::sincronizaOpcoes()
{
    m_s.defineOpcoes(opcoesDaTela());
    emit estadoMudou();
}

void PanelSorteio::mostraOpcoes(const Opcoes& o)
{
    const QSignalBlocker b1(m_editPedras);
    m_cbLinha->setChecked(o.linha);
    m_cbColuna->setChecked(o.coluna);
    for (int i = 0; i < 5; ++i) {
        m_cbLinhas[size_t(i)]->setChecked(o.linhas[size_t(i)]);
        m_cbColunas[size_t(i)]->setChecked(o.colunas[size_t(i)]);
    }
    m_cbTe->setChecked(o.te);
    m_cbCruz->setChecked(o.cruz);
    m_cbXis->setChecked(o.xis);
    m_cbJanelao->setChecked(o.janelao);
    m_cbJanelinha->setChecked(o.janelinha);
    m_cbAranha->setChecked(o.aranha);
    m_cbDia->setChecked(o.diagonal);
    m_cbBin->setChecked(o.bin);
    m_cbPorta->setChecked(o.porta);
    m_cbEle->setChecked(o.ele);
    m_cbU->setChecked(o.u);
    m_cbCantos->setChecked(o.cantos);
    m_cbDuasLCD->setChecked(o.duasLCD);
    m_cbPedras->setChecked(o.bateCom);
    m_cbPer->setChecked(o.personalizado && m_cbPer->isEnabled());
}

// Line and column panels: ticking the box opens the choice; "Qualquer" ticks all five boxes and
// keeps them hidden; "Selecionar" shows them; "OK" closes the panel, and without a choice the
// main box is unticked.
void PanelSorteio::ajustaPainelEscolha(QFrame*, QWidget* boxes, QPushButton*, bool selecionar)
{
    boxes->setVisible(selecionar);
}

void PanelSorteio::CBLinhaClick()
{
    if (m_cbLinha->isChecked()) {
        for (QRadioButton* r : {m_rbQL, m_rbSL}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        ajustaPainelEscolha(m_panelLinhas, m_panelLins, m_btSaiLin, false);
        // One choice at a time in their room: an open column choice closes as its "OK" does.
        if (m_panelColunas->isVisible()) ButtonSaiColClick();
        m_panelLinhas->show();
        m_panelLinhas->raise();
    }
    sincronizaOpcoes();
}

void PanelSorteio::RBQLClick()
{
    if (m_rbQL->isChecked())
        for (QCheckBox* c : m_cbLinhas)
            c->setChecked(true);
    ajustaPainelEscolha(m_panelLinhas, m_panelLins, m_btSaiLin, m_rbSL->isChecked());
    sincronizaOpcoes();
}

void PanelSorteio::ButtonSaiLinClick()
{
    m_panelLinhas->hide();
    if (!m_rbQL->isChecked() && !m_rbSL->isChecked()) m_cbLinha->setChecked(false);
    sincronizaOpcoes();
}

void PanelSorteio::CBColunaClick()
{
    if (m_cbColuna->isChecked()) {
        for (QRadioButton* r : {m_rbQC, m_rbSC}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        ajustaPainelEscolha(m_panelColunas, m_panelCols, m_btSaiCol, false);
        if (m_panelLinhas->isVisible()) ButtonSaiLinClick();
        m_panelColunas->show();
        m_panelColunas->raise();
    }
    sincronizaOpcoes();
}

void PanelSorteio::RBQCClick()
{
    if (m_rbQC->isChecked())
        for (QCheckBox* c : m_cbColunas)
            c->setChecked(true);
    ajustaPainelEscolha(m_panelColunas, m_panelCols, m_btSaiCol, m_rbSC->isChecked());
    sincronizaOpcoes();
}

void PanelSorteio::ButtonSaiColClick()
{
    m_panelColunas->hide();
    if (!m_rbQC->isChecked() && !m_rbSC->isChecked()) m_cbColuna->setChecked(false);
    sincronizaOpcoes();
}

// ---- Opening, starting and ending ---------------------------------------------------------

bool PanelSorteio::abre()
{
    sincronizaOpcoes();
    const bool aberto = m_s.abre(m_session.folder(), m_session.cards(), perguntaAoOperador());
    mostraAvisos(m_s);
    if (!aberto) return false;
    m_btPar->show();
    m_btRel->hide();
    m_cbCheia->setChecked(true);
    m_lblCAF->clear();
    m_lblPAS->clear();
    m_panelInt->hide();
    m_panelEletro->hide();
    m_btPausa->hide();
    mostraOpcoes(m_s.opcoes()); // the fifteen pattern boxes start unticked
    m_timer->stop();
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
    ini.rodadas = m_cbHabilita->isChecked();
    ini.cartelasPorFolha = m_editCAF->text();
    ini.premios = m_editPAS->text();
    ini.letras = m_session.settings().letters();
    const Sorteio::ResultadoInicio r = m_s.inicia(ini, perguntaAoOperador());
    if (r.recusa) mostra(*r.recusa);
    mostraAvisos(m_s); // a damaged "Pedras.cds" moved aside, a file that could not be made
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
    m_cbSoUm->setVisible(eletronico);
    if (eletronico) m_cbSoUm->setText(QStringLiteral("Priorizar somente um ganhador com cartela cheia"));
    encaixa(m_cbSoUm);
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
    if (r.passo) mostraPasso(*r.passo);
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
        mostra(*recusa);
        return; // the panel stays
    }
    m_panelInt->hide();
    m_timer->setInterval(PrimeiroTique);
    m_timer->start();
}

void PanelSorteio::ButtonPausaClick()
{
    m_timer->stop();
    m_s.pausa();
    mostraContinua(true);
}

void PanelSorteio::ButtonContClick()
{
    m_s.continua();
    m_timer->setInterval(PrimeiroTique);
    m_timer->start();
    mostraContinua(false);
}

void PanelSorteio::ButtonFimClick()
{
    if (m_revelando) return; // the tie-break numbers are still coming
    bool fim = false;
    gravaComEspera([&](const std::function<void(qint64, qint64)>& progresso) {
        fim = m_s.encerra(perguntaAoOperador(), progresso);
    });
    if (!fim) return;
    for (const PedraNaFila& b : m_fila) // balls clicked for a draw that has ended
        m_board->setEmEspera(b.pedra, false);
    m_fila.clear();
    m_timer->stop();
    m_board->hide();
    m_board->limpa();
    m_inicio->show();
    m_btAlea->hide();
    m_btPausa->hide();
    m_btCont->hide();
    m_acompanha->hide();
    m_ultima->hide();
    m_cbSoUm->hide();
    m_btRel->hide();
    m_memoOrdem->clear();
    m_memoOrdem->hide();
    m_panelInt->hide();
    m_panelEletro->hide();
    m_panelImagem->hide();
    m_btAlea->setEnabled(true);
    m_btUltima->setText(QString());
    m_venc->fechaLista();
    const QString codigo = codigoCurto(m_s.hashFinal());
    m_lblCodigo->setText(QStringLiteral("Código de verificação do sorteio: ") + codigo);
    m_lblCodigo->setVisible(!codigo.isEmpty());
    emit estadoMudou();
}

void PanelSorteio::ButtonSairClick()
{
    gravaComEspera(
        [&](const std::function<void(qint64, qint64)>& progresso) { m_s.gravaTabelas(false, progresso); });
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
    if (m_passando || m_revelando) return;
    sorteiaUma();
}

void PanelSorteio::TimerTimer()
{
    m_timer->setInterval(m_s.intervaloAutomatico());
    if (m_passando || m_revelando) {
        // A tick inside the closing pause of the previous ball or a tie-break: the next ball's
        // turn comes as soon as it ends.
        m_tiquePendente = true;
        return;
    }
    sorteiaUma();
}

void PanelSorteio::sorteiaUma()
{
    m_panelImagem->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincronizaOpcoes();
    m_s.gravaOpcoesSorteio();
    const std::optional<int> b = m_s.sorteiaPedra();
    if (!b) {
        m_timer->stop();
        if (m_s.qtdSorteadas() >= 75) {
            m_btAlea->setEnabled(false);
        } else if (m_s.sorteioAutomatico()) {
            // The ball could not be stored: the automatic draw waits for the operator.
            m_s.pausa();
            mostraContinua(true);
        }
        mostraAvisos(m_s);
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
    m_timer->stop();
    if (m_s.prioridadeAplicada()) m_cbSoUm->setText(QStringLiteral("Prioridade foi aplicada"));
    encaixa(m_cbSoUm);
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
    mostraPasso(r);
}

void PanelSorteio::P1Click(int ball)
{
    pedraPedida(ball, Sorteio::Origem::Clique);
}

void PanelSorteio::pedraPedida(int ball, Sorteio::Origem origem)
{
    // Every click counts, in order, each with its own pass: a click that comes while a pass
    // (or its closing pause) or a tie-break runs waits for its turn.
    m_fila.push_back({ball, origem});
    if (m_passando || m_revelando || m_esvaziando) {
        m_board->setEmEspera(ball, true); // seen to be taken, and waiting
        return;
    }
    esvaziaFila();
}

void PanelSorteio::esvaziaFila()
{
    if (m_esvaziando) return;
    m_esvaziando = true;
    while (!m_fila.empty() && !m_passando && !m_revelando) {
        const PedraNaFila pedida = m_fila.front();
        m_fila.pop_front();
        if (std::none_of(m_fila.begin(), m_fila.end(),
                         [&](const PedraNaFila& p) { return p.pedra == pedida.pedra; }))
            m_board->setEmEspera(pedida.pedra, false);
        marcaPedra(pedida.pedra, pedida.origem);
    }
    m_esvaziando = false;
}

void PanelSorteio::desempateComecou()
{
    m_revelando = true;
    m_aleaAntes = m_btAlea->isEnabled();
    for (QPushButton* b : {m_btAlea, m_btFim, m_btPar})
        b->setEnabled(false);
}

void PanelSorteio::desempateTerminou()
{
    m_revelando = false;
    m_btFim->setEnabled(true);
    m_btPar->setEnabled(true);
    if (!m_passando) m_btAlea->setEnabled(m_aleaAntes && m_s.qtdSorteadas() < 75);
    if (m_tiquePendente && !m_passando) {
        m_tiquePendente = false;
        if (m_timer->isActive() && m_s.sorteioAutomatico())
            QTimer::singleShot(0, this, &PanelSorteio::TimerTimer);
    }
    if (!m_fila.empty()) QTimer::singleShot(0, this, &PanelSorteio::esvaziaFila);
}

void PanelSorteio::gravaComEspera(
    const std::function<void(const std::function<void(qint64, qint64)>&)>& grava)
{
    // Shown only for a write long enough to be seen; painted at once, without handling events, so
    // no click reaches the draw in the middle of a write.
    constexpr qint64 Longa = 20000;
    bool mostrando = false;
    grava([&](qint64 feito, qint64 total) {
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
    mostraAvisos(m_s);
}

void PanelSorteio::marcaPedra(int ball, Sorteio::Origem origem)
{
    sincronizaOpcoes();
    const bool imagemAntes = m_panelImagem->isVisible();
    const Sorteio::ResultadoClique c = m_s.clicaPedra(ball, origem);
    mostraPedras();
    if (c.ignorado) {
        mostraAvisos(m_s); // the ball could not be stored: it is not shown as drawn
        return;
    }
    if (imagemAntes) m_panelImagem->hide();
    m_board->repaint();
    if (c.marcada) {
        tocaPedra(ball);
        apresentaImagem(ball, true);
    }
    if (c.passo) mostraPasso(*c.passo);
}

void PanelSorteio::mostraPasso(const ResultadoPasso& r)
{
    const bool antes = m_passando; // the partial report may run inside a ball's closing pause
    m_passando = true;
    mostraAvisos(m_s); // a table of the pass that could not be written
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
    if (r.reiniciarTimer && m_s.sorteioAutomatico() && !m_btCont->isVisible()) m_timer->start();
    if (r.pausaMs > 0) app::Aguarda(r.pausaMs);
    if (r.reabilitarSortear && m_s.modo() == Sorteio::Modo::PedraAPedra) {
        m_btAlea->setEnabled(m_s.qtdSorteadas() < 75);
        if (m_focoNoSortear && m_btAlea->isEnabled() && (hasFocus() || !focusWidget())) m_btAlea->setFocus();
        m_focoNoSortear = false;
    }
    m_passando = antes;
    if (!m_passando && !m_revelando && m_tiquePendente) {
        m_tiquePendente = false;
        if (m_timer->isActive() && m_s.sorteioAutomatico())
            QTimer::singleShot(0, this, &PanelSorteio::TimerTimer);
    }
    // Balls clicked during the pause: marked one by one from here (or by the loop that marks them).
    if (!m_passando && !m_revelando && !m_esvaziando && !m_fila.empty())
        QTimer::singleShot(0, this, &PanelSorteio::esvaziaFila);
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
    if (m_revelando) return;
    m_btPar->setEnabled(false);
    const bool automatico = m_s.sorteioAutomatico();
    if (automatico) {
        m_timer->stop();
        mostraContinua(true);
    }
    sincronizaOpcoes();
    const std::optional<ResultadoPasso> r = m_s.relatorioParcial();
    if (r) {
        // The rows as this pass left them; the pass's results show as after any ball.
        const std::vector<LinhaPar> rows = m_s.tabelaPar();
        const int qtd = m_s.qtdSorteadas();
        const QString ordem = m_s.textoOrdem();
        mostraPasso(*r);
        if (automatico) {
            m_timer->stop();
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
    m_santinho->defineCodigo(m_s.anotaRelatorioResultado());
    mostraAvisos(m_s);
    m_santinho->preview(m_s.tabelaMenos());
}

void PanelSorteio::ButtonConfClick()
{
    m_conf->abre();
}

// ---- Layout -------------------------------------------------------------------------------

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
    m_editPedras->setFixedWidth(px(44));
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
    QFont inicio = small;
    inicio.setPixelSize(px(14));
    for (QWidget* w : {static_cast<QWidget*>(m_cbHabilita), static_cast<QWidget*>(m_memo8),
                       static_cast<QWidget*>(m_panelDist)})
        w->setFont(inicio);
    for (QWidget* w : m_panelDist->findChildren<QWidget*>())
        w->setFont(inicio);
    QFont dist = inicio;
    dist.setBold(true);
    findChild<QLabel*>(QStringLiteral("LabelDist"))->setFont(dist);
    QFont inicioBt = inicio;
    inicioBt.setBold(true);
    inicioBt.setPixelSize(px(19));
    for (QPushButton* b : {m_btManual, m_btEletronico, m_btSair}) {
        b->setFont(inicioBt);
        b->setMinimumHeight(px(56));
    }
    QFont titulo = inicioBt;
    titulo.setPixelSize(px(34));
    findChild<QLabel*>(QStringLiteral("LabelTituloInicio"))->setFont(titulo);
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
    for (QWidget* panel :
         std::initializer_list<QWidget*>{m_opcoesFora, m_panelOpcoes, m_escolha, m_panelEletro})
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
            m_digitada.clear();
            mostraDigitada();
            if (ball)
                pedraPedida(ball, Sorteio::Origem::Teclado); // as its click: queued while a pass runs
            else
                QApplication::beep();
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

bool PanelSorteio::eventFilter(QObject* o, QEvent* e)
{
    // The option panels were laid out anew (their layout acts before this filter).
    if ((o == m_panelOpcoes || o == m_opcoesFora || o == m_panelLinhas || o == m_panelColunas ||
         o == m_panelEletro || o == m_panelLins || o == m_panelCols) &&
        (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        encaixaOpcoes();
    if (o && o == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect().adjusted(4, 4, -4, -4));
        return false;
    }
    if (m_memo1 && o == m_memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        m_memo1->hide(); // Memo1DblClick: the yellow box shrinks away
        return true;
    }
    if (m_lblMemo1 && o == m_lblMemo1 && e->type() == QEvent::MouseButtonDblClick) {
        m_memo1->show(); // LabelMemo1DblClick: back
        return true;
    }
    if (m_imagem && o == m_imagem && e->type() == QEvent::MouseButtonRelease) {
        m_panelImagem->hide(); // ImagemClick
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
