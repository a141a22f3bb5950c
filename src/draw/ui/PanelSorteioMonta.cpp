/*
 * Builds the widgets of the draw screen's PanelSorteio in three steps that must run in order.
 * montaAcompanha makes the last-ball box with its counts and the follow-up strip of memo, options,
 * choice column and buttons. montaFora makes the product heading, the box of options that stays
 * outside the strip, and the order memo. montaFlutuantes reads the button grid, m_opcoes and
 * m_escolha that montaAcompanha set up, and lays the electronic-draw and interval panels over the
 * top button cells. Many widgets get this panel as event filter, so their mouse and key events
 * reach PanelSorteio::eventFilter first. Most columns and buttons keep their room when hidden, so
 * showing or hiding one never shifts the others.
 */
#include "draw/ui/PanelSorteio.h"

#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "draw/ui/Cores.h"
#include "draw/ui/MontaTela.h"
#include "draw/ui/PainelOpcoes.h"
#include "draw/ui/TFormSorteios.h"
#include "draw/ui/TFormVenc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

// The building of the draw screen's follow-up panel, the boxes outside it and the panels that
// appear over it.
namespace draw::ui
{

using monta::botao;
using monta::painel;
using monta::pintaFundo;

void PanelSorteio::montaAcompanha()
{
    // The last ball and the counts, beside the board.
    QFrame* ultima = painel(this, "PanelUltima", QFrame::StyledPanel);
    // The same light colour is used for the box, its title and every count label, so the labels
    // blend into the box.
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
    // The button's events pass through PanelSorteio::eventFilter before the button handles them.
    m_btUltima->installEventFilter(this);
    connect(m_btUltima, &QPushButton::clicked, this, &PanelSorteio::ButtonUltimaClick);
    // With stretches 10, 6 and 5, the button, the counts and the hall row share the height left
    // after the title roughly 10:6:5: for example, 210 px splits into about 100, 60 and 50.
    uv->addWidget(m_btUltima, 10);
    auto* counts = new QGridLayout;
    // Adds a title and a value label as one grid row and puts both into m_titulosContagem. The
    // value pointer is taken by reference, so the member passed in, such as m_lblNoSorteio, is set
    // by the call.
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
    // At start, Restam equals the balls in the draw minus those drawn: 75 − 0 = 75.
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
    // The hall row keeps its share of the height even while hidden.
    ssp.setRetainSizeWhenHidden(true);
    salao->setSizePolicy(ssp);
    uv->addWidget(salao, 5);

    // The follow-up panel under the board: the memo, the options, the room of the line and
    // column choice, the buttons. Each column keeps its share of the width whatever it shows.
    m_acompanha = painel(this, "PanelAcompanha", QFrame::StyledPanel);
    auto* h = new QHBoxLayout(m_acompanha);
    h->setContentsMargins(6, 4, 6, 4);
    // Gives a column its name and a size policy that ignores its contents and keeps its room when
    // hidden. Passing nullptr makes a new empty widget in the strip. Passing an existing widget,
    // such as m_opcoes, only names it and sets the policy.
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
    // The model is parented to the panel, which owns it; the list view only shows it.
    m_memoLinhas = new QStringListModel(this);
    m_memo1->setModel(m_memoLinhas);
    // Uniform item sizes let the view take every row's height from one item, which keeps very long
    // lists fast.
    m_memo1->setUniformItemSizes(true);
    m_memo1->setSelectionMode(QAbstractItemView::NoSelection);
    m_memo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_memo1->setFocusPolicy(Qt::NoFocus);
    // With the vertical bar always present, the usable width does not change when the memo
    // outgrows one screen, so wrapped lines are not laid out again.
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setToolTip(QStringLiteral("Duplo clique apresenta/oculta o quadro amarelo"));
    QSizePolicy msp(QSizePolicy::Ignored, QSizePolicy::Ignored);
    msp.setRetainSizeWhenHidden(true);
    m_memo1->setSizePolicy(msp);
    // Mouse events such as the double click land on the viewport, not on the list view itself, so
    // the filter goes on the viewport.
    m_memo1->viewport()->installEventFilter(this);
    pintaFundo(m_memo1, cores::amarelo(), Qt::black);
    memoCol->addWidget(m_memo1, 1);
    m_lblCAF = new QLabel(memoBox);
    m_lblCAF->setObjectName(QStringLiteral("LabelCAF"));
    m_lblPAS = new QLabel(memoBox);
    m_lblPAS->setObjectName(QStringLiteral("LabelPAS"));
    // Ignored widths keep long texts in these labels from widening the memo column.
    for (QLabel* l : {m_lblCAF, m_lblPAS})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    memoCol->addWidget(m_lblCAF);
    memoCol->addWidget(m_lblPAS);
    // Stretches 33, 32, 14 and 23 split the strip's width: for example, 1020 px gives about 330,
    // 320, 140 and 230.
    h->addWidget(memoBox, 33);

    m_opcoes = new PainelOpcoes(m_acompanha);
    // m_opcoes already exists, so coluna only names it and sets its size policy.
    coluna(m_opcoes, "PanelOpcoes");
    m_opcoes->installEventFilter(this);
    connect(m_opcoes, &PainelOpcoes::mudou, this, &PanelSorteio::sincronizaOpcoes);
    connect(m_opcoes, &PainelOpcoes::bateComMudou, this, [this] {
        // N of "Bate com " changes, then the options record is written.
        sincronizaOpcoes();
        app::showOutcome(m_s.gravaOpcoesSorteio());
    });
    h->addWidget(m_opcoes, 32);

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
    // The draw button spans rows 0 and 1. With all eight rows at stretch 1 it gets 2/8 of the
    // column: 400 px gives it 100 and each other button 50.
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
    // These start hidden. Because they keep their room, their grid cells stay empty instead of
    // collapsing.
    m_btAlea->hide();
    m_btPausa->hide();
    m_btRel->hide();

    connect(m_btAlea, &QPushButton::clicked, this, &PanelSorteio::ButtonAleaClick);
    connect(m_btConf, &QPushButton::clicked, this, &PanelSorteio::ButtonConfClick);
    connect(m_btFim, &QPushButton::clicked, this, &PanelSorteio::ButtonFimClick);
    connect(m_btPausa, &QPushButton::clicked, this, &PanelSorteio::ButtonPausaClick);
    // m_sorteios is only read at click time, so it must be set before the button can be clicked.
    connect(m_btSorteios, &QPushButton::clicked, this, [this] { m_sorteios->abre(); });
    connect(m_btRel, &QPushButton::clicked, this, &PanelSorteio::ButtonRelClick);
    connect(m_btPar, &QPushButton::clicked, this, &PanelSorteio::ButtonParClick);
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
    // The first three boxes start ticked; "Apresenta cartelas armadas" starts unticked.
    m_checkCV->setChecked(true);
    m_checkSom = new QCheckBox(QStringLiteral("Som das pedras"), box);
    m_checkSom->setObjectName(QStringLiteral("CheckSom"));
    m_checkSom->setChecked(true);
    m_checkImagem = new QCheckBox(QStringLiteral("Imagem das pedras"), box);
    m_checkImagem->setObjectName(QStringLiteral("CheckImagem"));
    m_checkImagem->setChecked(true);
    m_cbArmadas = new QCheckBox(QStringLiteral("Apresenta cartelas armadas"), box);
    m_cbArmadas->setObjectName(QStringLiteral("CBArmadas"));
    // A click on any of these three boxes reruns sincronizaOpcoes.
    for (QCheckBox* c : {m_checkCV, m_checkSom, m_cbArmadas})
        connect(c, &QCheckBox::clicked, this, [this] { sincronizaOpcoes(); });
    // clicked is emitted only for user clicks, not for setChecked, so the setChecked(true) above
    // opens no window. m_venc must exist by the first click.
    connect(m_checkCV, &QCheckBox::clicked, this, [this](bool on) {
        // Ticking "Apresentar cartelas ganhadoras" shows the winners window on its last row.
        if (on) m_venc->apresenta();
    });
    // Stretch 3 against 1 for each of the five rows below gives the button 3/8 of the box: 320 px
    // gives it 120 and each row 40.
    b->addWidget(m_btCont, 3);
    // Rows of their own height, whatever size their letters take.
    for (QCheckBox* c : {m_checkCV, m_checkSom, m_checkImagem, m_cbArmadas}) {
        c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->addWidget(c, 1);
    }
    m_btTelaCheia = botao(box, "ButtonTelaCheia", QStringLiteral("Tela cheia"));
    m_btTelaCheia->setToolTip(QStringLiteral("Tela cheia liga e desliga (F11)"));
    // Toggles full screen on the top-level window that holds this panel.
    connect(m_btTelaCheia, &QPushButton::clicked, this, [this] { app::ui::alternaTelaCheia(window()); });
    m_btTelaCheia->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    b->addWidget(m_btTelaCheia, 1);

    // The order memo is read-only with no vertical bar. Its Fixed vertical policy makes its height
    // come from its size hint, while its width may grow.
    m_memoOrdem = new QPlainTextEdit(this);
    m_memoOrdem->setObjectName(QStringLiteral("MemoOrdem"));
    m_memoOrdem->setReadOnly(true);
    m_memoOrdem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoOrdem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pintaFundo(m_memoOrdem, Qt::white, cores::navy());
}

void PanelSorteio::montaFlutuantes()
{
    // Parented to m_botoes so the panel can go into that column's grid below.
    m_panelEletro = painel(m_botoes, "PanelEletro", QFrame::Box);
    pintaFundo(m_panelEletro, QColor(0xFF, 0xF8, 0xE1), cores::navy());
    auto* ev = new QGridLayout(m_panelEletro);
    ev->setContentsMargins(10, 4, 10, 4);
    ev->setVerticalSpacing(2);
    auto* et = new QLabel(QStringLiteral("Sorteio eletrônico"), m_panelEletro);
    et->setObjectName(QStringLiteral("LabelEletro"));
    // The font is taken from the title label: 16 pt bold here, then reused at 14 pt regular for
    // the radio buttons and the whole interval panel.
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
    // The interval starts as the text "4". It is only read when ButtonOKIntClick runs.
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
    // Pressing Enter in the box does the same as clicking OK.
    connect(m_editInt, &QLineEdit::returnPressed, this, &PanelSorteio::ButtonOKIntClick);
    // Over "Sortear pedra" and "Pausar o sorteio", whose room they take while shown.
    auto* bt = static_cast<QGridLayout*>(m_botoes->layout());
    for (QFrame* f : {m_panelEletro, m_panelInt}) {
        f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // Both panels take rows 0 to 2 of column 0, the same cells as "Sortear pedra" (rows 0–1)
        // and "Pausar o sorteio" (row 2).
        bt->addWidget(f, 0, 0, 3, 1);
    }

    // Line and column choice, in their own room beside the options.
    m_opcoes->montaEscolhas(m_escolha);
    for (QWidget* w : m_opcoes->paineisDeEscolha())
        w->installEventFilter(this);
    m_panelEletro->installEventFilter(this);

    m_panelImagem = painel(this, "PanelImagem", QFrame::NoFrame);
    m_imagem = new QLabel(m_panelImagem);
    m_imagem->setObjectName(QStringLiteral("Imagem"));
    // Scaled contents stretch any pixmap to the label's size, whatever its aspect ratio.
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
    // The saving panel starts hidden.
    m_panelGravando->hide();
}

} // namespace draw::ui
