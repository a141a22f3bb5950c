/*
 * Builds the pattern option boxes from one table, reads them into an Opcoes and ticks them back,
 * and runs the line and column choice panels that ticking Linha or Coluna opens. The constructor
 * makes one box per table row, in table order, so m_caixas[i] and Caixas[i] stay paired, and le()
 * and mostra() walk both by the same index through each row's pointer to an Opcoes field.
 * montaEscolhas must run before le(), mostra() or any click on Linha or Coluna, since it creates
 * the radio buttons, boxes and panels those read. User clicks on any box emit mudou(), and edits
 * of the "Bate com " number emit bateComMudou().
 */
#include "draw/ui/PainelOpcoes.h"

#include "draw/ui/Cores.h"
#include "draw/ui/MontaTela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

namespace draw::ui
{

namespace
{

// Where a box sits in the panel's grid; row -1 is the row of "Bate com ".
struct Lugar {
    // The default, row -1 in column 0 spanning one column, marks the one row laid out outside the
    // grid cells; colunas is the grid span, 3 for the two full-width boxes below the patterns.
    int linha = -1, coluna = 0, colunas = 1;
};

// campo points at a bool member of Opcoes, so le() and mostra() reach each box's option without
// naming it; nome is the object name findChild looks the box up by.
struct CaixaDeOpcao {
    const char* nome;
    const char* legenda;
    bool Opcoes::*campo;
    Lugar lugar;
    bool reposta;         // mostra() ticks it as the options have it
    bool marcada = false; // ticked when the screen is made
    const char* dica = nullptr;
};

// The boxes in the order they are made (the order Tab visits them). The fifteen patterns fill
// the first five rows column by column.
const CaixaDeOpcao Caixas[] = {
    {"CBLinha", "Linha", &Opcoes::linha, {0, 0}, true},
    {"CBColuna", "Coluna", &Opcoes::coluna, {1, 0}, true},
    {"CBTe", "Tê", &Opcoes::te, {2, 0}, true},
    {"CBCruz", "Cruz", &Opcoes::cruz, {3, 0}, true},
    {"CBXis", "Xis", &Opcoes::xis, {4, 0}, true},
    {"CBJanelao", "Janelão", &Opcoes::janelao, {0, 1}, true},
    {"CBJanelinha", "Janelinha", &Opcoes::janelinha, {1, 1}, true},
    {"CBAranha", "Aranha", &Opcoes::aranha, {2, 1}, true},
    {"CBDia", "Diagonal", &Opcoes::diagonal, {3, 1}, true},
    {"CBBin", "Bin", &Opcoes::bin, {4, 1}, true},
    {"CBPorta", "Porta", &Opcoes::porta, {0, 2}, true},
    {"CBEle", "Ele", &Opcoes::ele, {1, 2}, true},
    {"CBU", "U", &Opcoes::u, {2, 2}, true},
    {"CBCantos", "Cantos", &Opcoes::cantos, {3, 2}, true},
    {"CBDuasLCD",
     "2 Li/Co/Di",
     &Opcoes::duasLCD,
     {4, 2},
     true,
     false,
     "A cartela bate com duas linhas quaisquer, seja a própria linha, coluna, ou diagonal"},
    {"CBPer",
     "Personalizado",
     &Opcoes::personalizado,
     {5, 2},
     true,
     false,
     "Clique em Outros tipos de sorteio para personalizar. Nomeie o tipo e marque o desenho do tipo."},
    {"CBPedras", "Bate com ", &Opcoes::bateCom, {}, true},
    {"CBSorteado", "Desmarca após sorteado", &Opcoes::desmarca, {6, 0, 3}, false, true},
    {"CBSoUm", "Priorizar somente um ganhador com cartela cheia", &Opcoes::priorizarUm, {7, 0, 3}, false},
};

} // namespace

PainelOpcoes::PainelOpcoes(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelOpcoes"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    QLabel* lp = nullptr;
    // Patterns fill rows 0 to 4 in three columns, Personalizado takes row 5 column 2 beside the
    // "Bate com " row, and the two full-width boxes take rows 6 and 7, which is why the stretch
    // loops below cover three columns and eight rows.
    for (const CaixaDeOpcao& c : Caixas) {
        QCheckBox* cb = caixa(c.nome, QString::fromUtf8(c.legenda));
        if (c.dica) cb->setToolTip(QString::fromUtf8(c.dica));
        cb->setChecked(c.marcada);
        // Pushed for every row, the one laid out apart included, so index i here always matches
        // Caixas[i] in le() and mostra().
        m_caixas.push_back(cb);
        if (c.lugar.linha >= 0) {
            g->addWidget(cb, c.lugar.linha, c.lugar.coluna, 1, c.lugar.colunas);
            continue;
        }
        // "Bate com " N "pedras", under the first two columns.
        auto* bate = new QHBoxLayout;
        // Only CBPedras has row -1 in the table, so this branch runs once and sets m_editPedras
        // and lp once.
        m_editPedras = new QLineEdit(this);
        m_editPedras->setObjectName(QStringLiteral("EditPedras"));
        m_editPedras->setMaximumWidth(44);
        lp = new QLabel(QStringLiteral("pedras"), this);
        bate->addWidget(cb);
        bate->addWidget(m_editPedras);
        bate->addWidget(lp);
        bate->addStretch();
        g->addLayout(bate, 5, 0, 1, 2);
    }
    // Looked up by object name, so these names must match the table's nome strings or findChild
    // gives null.
    m_cbLinha = findChild<QCheckBox*>(QStringLiteral("CBLinha"));
    m_cbColuna = findChild<QCheckBox*>(QStringLiteral("CBColuna"));
    m_cbPer = findChild<QCheckBox*>(QStringLiteral("CBPer"));
    m_cbSoUm = findChild<QCheckBox*>(QStringLiteral("CBSoUm"));
    // Every box keeps its place whatever is ticked, shown or captioned.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        monta::guardaLugar(w);
    // Fixed horizontally so the box, the edit and the label keep their own widths and the stretch
    // after them takes the spare room.
    for (QWidget* w :
         std::initializer_list<QWidget*>{findChild<QCheckBox*>(QStringLiteral("CBPedras")), m_editPedras, lp})
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (int c = 0; c < 3; ++c)
        g->setColumnStretch(c, 1);
    for (int r = 0; r < 8; ++r)
        g->setRowStretch(r, 1);
    // A box no option reads, kept ticked and out of sight.
    m_cbCheia = caixa("CBCheia", QStringLiteral("Sorteia cartela cheia"));
    m_cbCheia->setChecked(true);
    m_cbCheia->hide();
    // Passed on as bateComMudou() on every text change, whether typed or set from code.
    connect(m_editPedras, &QLineEdit::textChanged, this, &PainelOpcoes::bateComMudou);
    // Linha's clicked already reaches mudou through caixa(); Qt calls slots in connection order,
    // so a click on Linha emits mudou() once before CBLinhaClick and again from it.
    connect(m_cbLinha, &QCheckBox::clicked, this, &PainelOpcoes::CBLinhaClick);
    connect(m_cbColuna, &QCheckBox::clicked, this, &PainelOpcoes::CBColunaClick);
}

QCheckBox* PainelOpcoes::caixa(const char* name, const QString& caption)
{
    auto* cb = new QCheckBox(caption, this);
    cb->setObjectName(QLatin1String(name));
    // clicked comes only from user action, not from setChecked, so mostra() and the unticking in
    // ButtonSaiLinClick and ButtonSaiColClick raise no mudou() through here.
    connect(cb, &QCheckBox::clicked, this, &PainelOpcoes::mudou);
    return cb;
}

void PainelOpcoes::montaEscolhas(QWidget* sala)
{
    // Line and column choice, in their own room beside the options.
    auto* escolhas = new QGridLayout(sala);
    escolhas->setContentsMargins(0, 0, 0, 0);
    // Builds one choice panel and hands its parts back through the reference parameters, which is
    // how m_rbQL, m_cbLinhas and the rest for each pair get filled.
    auto escolha = [this, sala, escolhas](const char* name, const char* qName, const QString& qCaption,
                                          const char* sName, const QString& sCaption, const char* boxesName,
                                          std::array<QCheckBox*, 5>& boxes, const QStringList& names,
                                          const QStringList& captions, const char* okName, QRadioButton*& rq,
                                          QRadioButton*& rs, QWidget*& boxesPanel, QPushButton*& ok) {
        QFrame* f = monta::painel(sala, name, QFrame::Box);
        monta::pintaFundo(f, QColor(0xE8, 0xF0, 0xFF), cores::navy());
        // Ignored so the panel's size hints do not push on the room; it takes whatever its cell
        // gives.
        f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(1);
        // Both radio buttons share parent f, so Qt's auto-exclusivity keeps at most one of the
        // pair checked.
        rq = new QRadioButton(qCaption, f);
        rq->setObjectName(QLatin1String(qName));
        rs = new QRadioButton(sCaption, f);
        rs->setObjectName(QLatin1String(sName));
        v->addWidget(rq);
        v->addWidget(rs);
        boxesPanel = new QWidget(f);
        boxesPanel->setObjectName(QLatin1String(boxesName));
        monta::guardaLugar(boxesPanel); // "OK" stays where it is
        auto* bv = new QVBoxLayout(boxesPanel);
        bv->setContentsMargins(12, 0, 0, 0);
        bv->setSpacing(0);
        for (int i = 0; i < 5; ++i) {
            boxes[size_t(i)] = new QCheckBox(captions.at(i), boxesPanel);
            boxes[size_t(i)]->setObjectName(names.at(i));
            bv->addWidget(boxes[size_t(i)]);
            connect(boxes[size_t(i)], &QCheckBox::clicked, this, &PainelOpcoes::mudou);
        }
        v->addWidget(boxesPanel, 1);
        ok = monta::botao(f, okName, QStringLiteral("OK"));
        v->addWidget(ok);
        // Both panels go into the same cell (0, 0), one over the other; CBLinhaClick and
        // CBColunaClick close the other before showing theirs.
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
    // Both buttons of a pair run one handler, which reads which of them is checked.
    connect(m_rbQL, &QRadioButton::clicked, this, &PainelOpcoes::RBQLClick);
    connect(m_rbSL, &QRadioButton::clicked, this, &PainelOpcoes::RBQLClick);
    connect(m_btSaiLin, &QPushButton::clicked, this, &PainelOpcoes::ButtonSaiLinClick);
    connect(m_rbQC, &QRadioButton::clicked, this, &PainelOpcoes::RBQCClick);
    connect(m_rbSC, &QRadioButton::clicked, this, &PainelOpcoes::RBQCClick);
    connect(m_btSaiCol, &QPushButton::clicked, this, &PainelOpcoes::ButtonSaiColClick);
    m_panelLinhas->hide();
    m_panelColunas->hide();
}

std::vector<QWidget*> PainelOpcoes::paineisDeEscolha() const
{
    return {m_panelLinhas, m_panelColunas, m_panelLins, m_panelCols};
}

bool PainelOpcoes::escolhaAberta() const
{
    return m_panelLinhas->isVisible() || m_panelColunas->isVisible();
}

Opcoes PainelOpcoes::le(Opcoes o) const
{
    // Qualquer wins over Selecionar; with neither checked, as CBLinhaClick leaves them when the
    // panel opens, the result is Nenhuma.
    auto escolha = [](QRadioButton* q, QRadioButton* s) {
        return q->isChecked() ? Escolha::Qualquer : s->isChecked() ? Escolha::Selecionar : Escolha::Nenhuma;
    };
    // Every table row is copied, including the rows mostra() leaves alone; fields with no box here
    // keep base's values.
    for (size_t i = 0; i < std::size(Caixas); ++i)
        o.*(Caixas[i].campo) = m_caixas[i]->isChecked();
    o.escolhaLinha = escolha(m_rbQL, m_rbSL);
    o.escolhaColuna = escolha(m_rbQC, m_rbSC);
    for (int i = 0; i < 5; ++i) {
        o.linhas[size_t(i)] = m_cbLinhas[size_t(i)]->isChecked();
        o.colunas[size_t(i)] = m_cbColunas[size_t(i)]->isChecked();
    }
    o.nBateCom = Opcoes::nDeBateCom(m_editPedras->text());
    return o;
}

void PainelOpcoes::mostra(const Opcoes& o)
{
    const QSignalBlocker b1(m_editPedras);
    // Only rows with reposta set are ticked, the sixteen patterns and "Bate com "; Desmarca and
    // Priorizar keep what the user left. setChecked emits no clicked, so the line and column
    // panels stay closed.
    for (size_t i = 0; i < std::size(Caixas); ++i)
        if (Caixas[i].reposta) m_caixas[i]->setChecked(o.*(Caixas[i].campo));
    // The five line and five column boxes are restored too, while the radio buttons and panels are
    // left as they are.
    for (int i = 0; i < 5; ++i) {
        m_cbLinhas[size_t(i)]->setChecked(o.linhas[size_t(i)]);
        m_cbColunas[size_t(i)]->setChecked(o.colunas[size_t(i)]);
    }
    // The custom pattern counts only while there is one to play.
    m_cbPer->setChecked(o.personalizado && m_cbPer->isEnabled());
}

// Line and column panels: ticking the box opens the choice; "Qualquer" ticks all five boxes and
// keeps them hidden; "Selecionar" shows them; "OK" closes the panel, and without a choice the
// main box is unticked.
void PainelOpcoes::CBLinhaClick()
{
    // Unticking Linha only emits mudou(); the five boxes and the radio buttons keep their last
    // state.
    if (m_cbLinha->isChecked()) {
        // With auto-exclusivity on, Qt will not uncheck the checked button of the pair; turning it
        // off for the call clears both, so the panel opens with no choice made.
        for (QRadioButton* r : {m_rbQL, m_rbSL}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        // The five boxes stay hidden until Selecionar is picked.
        m_panelLins->setVisible(false);
        // One choice at a time in their room: an open column choice closes as its "OK" does.
        if (m_panelColunas->isVisible()) ButtonSaiColClick();
        m_panelLinhas->show();
        m_panelLinhas->raise();
    }
    emit mudou();
}

void PainelOpcoes::RBQLClick()
{
    // Example: with boxes 2 and 4 ticked, Qualquer ticks all five, and switching to Selecionar
    // then shows all five ticked, since Selecionar clears nothing.
    if (m_rbQL->isChecked())
        for (QCheckBox* c : m_cbLinhas)
            c->setChecked(true);
    m_panelLins->setVisible(m_rbSL->isChecked());
    emit mudou();
}

void PainelOpcoes::ButtonSaiLinClick()
{
    m_panelLinhas->hide();
    // Neither radio button checked means no line was chosen, so Linha is unticked; setChecked
    // raises no clicked, so CBLinhaClick does not run again.
    if (!m_rbQL->isChecked() && !m_rbSL->isChecked()) m_cbLinha->setChecked(false);
    emit mudou();
}

void PainelOpcoes::CBColunaClick()
{
    // Mirrors CBLinhaClick for the column pair, closing an open line choice first.
    if (m_cbColuna->isChecked()) {
        for (QRadioButton* r : {m_rbQC, m_rbSC}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        m_panelCols->setVisible(false);
        if (m_panelLinhas->isVisible()) ButtonSaiLinClick();
        m_panelColunas->show();
        m_panelColunas->raise();
    }
    emit mudou();
}

void PainelOpcoes::RBQCClick()
{
    if (m_rbQC->isChecked())
        for (QCheckBox* c : m_cbColunas)
            c->setChecked(true);
    m_panelCols->setVisible(m_rbSC->isChecked());
    emit mudou();
}

void PainelOpcoes::ButtonSaiColClick()
{
    m_panelColunas->hide();
    if (!m_rbQC->isChecked() && !m_rbSC->isChecked()) m_cbColuna->setChecked(false);
    emit mudou();
}

} // namespace draw::ui
