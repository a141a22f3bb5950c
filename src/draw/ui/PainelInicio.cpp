/*
 * Builds the start panel of the draw screen: a title, three large buttons whose clicks are
 * forwarded to the manual, eletronico and sair signals, a checkbox that reveals the rounds help
 * and the panel for cards per sheet and prize numbers, and a hidden label for the verification
 * code after a draw. The getters return the raw text of the boxes without checking it, so callers
 * parse and validate it. escala replaces the fonts set at construction with pixel sizes scaled by
 * one factor.
 */
#include "draw/ui/PainelInicio.h"

#include "draw/ui/Cores.h"
#include "draw/ui/MontaTela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace draw::ui
{

namespace
{

// Kept as separate lines and joined with newlines into Memo8; the static list is built once, on
// first use.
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

PainelInicio::PainelInicio(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelInicio"));
    setFrameShape(QFrame::NoFrame);
    monta::pintaFundo(this, cores::cinzaTela());
    auto* outer = new QHBoxLayout(this);
    // Stretches of 1, 3 and 1 keep the content in a centred column about three fifths of the
    // panel's width.
    outer->addStretch(1);
    auto* col = new QVBoxLayout;
    outer->addLayout(col, 3);
    outer->addStretch(1);

    m_titulo = new QLabel(QStringLiteral("Sorteio"), this);
    m_titulo->setObjectName(QStringLiteral("LabelTituloInicio"));
    m_titulo->setAlignment(Qt::AlignCenter);
    QFont tf = m_titulo->font();
    tf.setPointSize(26);
    tf.setBold(true);
    m_titulo->setFont(tf);
    monta::pintaFundo(m_titulo, cores::cinzaTela(), cores::navy());
    col->addStretch(1);
    col->addWidget(m_titulo);

    auto* botoes = new QHBoxLayout;
    m_btManual = monta::botao(this, "ButtonManual", QStringLiteral("Sorteio manual"));
    m_btEletronico = monta::botao(this, "ButtonEletronico", QStringLiteral("Sorteio eletrônico"));
    m_btSair = monta::botao(this, "ButtonSair", QStringLiteral("Sai"));
    // Point sizes here hold only until escala sets pixel sizes.
    for (QPushButton* b : {m_btManual, m_btEletronico, m_btSair}) {
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(56);
        botoes->addWidget(b);
    }
    col->addLayout(botoes);
    connect(m_btManual, &QPushButton::clicked, this, &PainelInicio::manual);
    connect(m_btEletronico, &QPushButton::clicked, this, &PainelInicio::eletronico);
    connect(m_btSair, &QPushButton::clicked, this, &PainelInicio::sair);

    m_cbHabilita = new QCheckBox(QStringLiteral("Habilita sorteio por rodadas"), this);
    m_cbHabilita->setObjectName(QStringLiteral("CBHabilita"));
    col->addWidget(m_cbHabilita);
    auto* rod = new QHBoxLayout;
    m_memo8 = new QPlainTextEdit(this);
    m_memo8->setObjectName(QStringLiteral("Memo8"));
    m_memo8->setReadOnly(true);
    m_memo8->setPlainText(ajudaRodadas().join(u'\n'));
    m_memo8->setMinimumHeight(120);
    rod->addWidget(m_memo8, 3);
    m_panelDist = monta::painel(this, "PanelDist", QFrame::StyledPanel);
    auto* dist = new QGridLayout(m_panelDist);
    m_lblDist = new QLabel(QStringLiteral("Sorteio de cartelas distintas por folha"), m_panelDist);
    m_lblDist->setObjectName(QStringLiteral("LabelDist"));
    QFont bf = m_lblDist->font();
    bf.setBold(true);
    m_lblDist->setFont(bf);
    dist->addWidget(m_lblDist, 0, 0, 1, 2);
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
    // Room for a comma-separated list such as "1,2,3".
    m_editPAS->setMaxLength(30);
    dist->addWidget(m_editPAS, 2, 1);
    rod->addWidget(m_panelDist, 2);
    col->addLayout(rod);
    col->addStretch(1);
    // After a draw: the verification code of its record (its final hash, short form).
    m_lblCodigo = new QLabel(this);
    m_lblCodigo->setObjectName(QStringLiteral("LabelCodigoSorteio"));
    m_lblCodigo->setAlignment(Qt::AlignCenter);
    m_lblCodigo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont cf = m_lblCodigo->font();
    cf.setPointSize(13);
    cf.setBold(true);
    m_lblCodigo->setFont(cf);
    monta::pintaFundo(m_lblCodigo, cores::cinzaTela(), cores::navy());
    m_lblCodigo->hide();
    col->addWidget(m_lblCodigo);
    // The help, the rounds panel and the code keep their room while hidden: nothing moves.
    for (QWidget* w : std::initializer_list<QWidget*>{m_memo8, m_panelDist, m_lblCodigo}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // The help and the rounds panel follow the checkbox; they keep their room while hidden, so
    // ticking it moves nothing.
    connect(m_cbHabilita, &QCheckBox::toggled, this, [this](bool on) {
        m_memo8->setVisible(on);
        m_panelDist->setVisible(on);
    });
    // Hidden from the start to match the box, which starts unticked.
    m_memo8->hide();
    m_panelDist->hide();
}

bool PainelInicio::rodadas() const
{
    return m_cbHabilita->isChecked();
}

QString PainelInicio::cartelasPorFolha() const
{
    // Not trimmed or checked; an empty string is returned as it is.
    return m_editCAF->text();
}

QString PainelInicio::premios() const
{
    return m_editPAS->text();
}

void PainelInicio::mostraCodigo(const QString& codigo)
{
    m_lblCodigo->setText(QStringLiteral("Código de verificação do sorteio: ") + codigo);
    // An empty code hides the label even though its prefix text remains set.
    m_lblCodigo->setVisible(!codigo.isEmpty());
}

void PainelInicio::escala(double f, const QFont& base)
{
    // Base pixel size times f, rounded, never under 6 px. At f = 0.5: 14 → 7, 19 → 10, 34 → 17, 56
    // → 28; at f = 0.3, 14 gives 4, raised to 6.
    auto px = [f](double b) { return std::max(6, int(std::lround(b * f))); };
    QFont inicio = base;
    inicio.setPixelSize(px(14));
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbHabilita, m_memo8, m_panelDist})
        w->setFont(inicio);
    // This also sets m_lblDist to the plain font; its bold is restored on the next lines.
    for (QWidget* w : m_panelDist->findChildren<QWidget*>())
        w->setFont(inicio);
    QFont dist = inicio;
    dist.setBold(true);
    m_lblDist->setFont(dist);
    QFont inicioBt = inicio;
    inicioBt.setBold(true);
    inicioBt.setPixelSize(px(19));
    for (QPushButton* b : {m_btManual, m_btEletronico, m_btSair}) {
        b->setFont(inicioBt);
        b->setMinimumHeight(px(56));
    }
    // The title derives from the bold button font, so it stays bold at 34 base pixels. The code
    // label is not rescaled here.
    QFont titulo = inicioBt;
    titulo.setPixelSize(px(34));
    m_titulo->setFont(titulo);
}

} // namespace draw::ui
