/*
 * Builds the five-row grid of hall outputs and keeps one picture of the draw (m_estado), rebuilt
 * from the Sorteio each time the draw calls the listener registered here. atualiza does nothing
 * unless some output or narration is on; sincroniza builds the new picture, passes it through
 * seguinte with the previous one, and only when it differs hands it to the hall window, the
 * network board when on and the relay when present, speaking a new ball if asked. The three
 * checkbox handlers switch outputs on or off, checking their input first and unticking the box
 * when it fails. m_titulo is read again from the event folder whenever an output is switched on or
 * a new draw starts.
 */
#include "draw/ui/ControlesSalao.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "draw/PainelRede.h"
#include "draw/PublicadorRelay.h"
#include "draw/Sorteio.h"
#include "draw/ui/TelaSalao.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>

namespace draw::ui
{

ControlesSalao::ControlesSalao(Sorteio& sorteio, session::Session& session, QWidget* parent)
    : QWidget(parent), m_sorteio(sorteio), m_session(session)
{
    setObjectName(QStringLiteral("ControlesSalao"));
    // Five short rows, to fit beside the board under the counts.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 0, 4, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(0);

    m_cbTela = new QCheckBox(QStringLiteral("Tela do salão"), this);
    m_cbTela->setObjectName(QStringLiteral("CBTelaSalao"));
    m_comboTelas = new QComboBox(this);
    m_comboTelas->setObjectName(QStringLiteral("ComboTelas"));
    m_comboTelas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbPainel = new QCheckBox(QStringLiteral("Painel na rede"), this);
    m_cbPainel->setObjectName(QStringLiteral("CBPainelRede"));
    auto* lblPorta = new QLabel(QStringLiteral("porta"), this);
    // Five characters hold the largest port, 65535.
    m_editPorta = new QLineEdit(QStringLiteral("8080"), this);
    m_editPorta->setObjectName(QStringLiteral("EditPorta"));
    m_editPorta->setMaxLength(5);
    m_editPorta->setFixedWidth(m_editPorta->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    lblPorta->setBuddy(m_editPorta);
    m_lblEndereco = new QLabel(this);
    m_lblEndereco->setObjectName(QStringLiteral("LabelEndereco"));
    m_lblEndereco->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cbPublicar = new QCheckBox(QStringLiteral("Publicar o painel num servidor"), this);
    m_cbPublicar->setObjectName(QStringLiteral("CBPublicar"));
    m_editServidor = new QLineEdit(this);
    m_editServidor->setObjectName(QStringLiteral("EditServidor"));
    m_editServidor->setPlaceholderText(QStringLiteral("http://servidor:8090"));
    m_editServidor->setMaxLength(120);
    m_editSegredo = new QLineEdit(this);
    m_editSegredo->setObjectName(QStringLiteral("EditSegredo"));
    m_editSegredo->setPlaceholderText(QStringLiteral("segredo"));
    m_editSegredo->setEchoMode(QLineEdit::Password);
    m_editSegredo->setMaxLength(128);
    m_editSegredo->setFixedWidth(
        m_editSegredo->fontMetrics().horizontalAdvance(QStringLiteral("segredo00000")) + 12);
    m_lblPublicacao = new QLabel(this);
    m_lblPublicacao->setObjectName(QStringLiteral("LabelPublicacao"));
    {
        // The relay's address and secret start from the settings record; CBPublicarClick writes
        // them back only after they are accepted.
        const app::SettingsRecord& cfg = m_session.settings();
        m_editServidor->setText(cfg.text(QStringLiteral("ServPainel")));
        m_editSegredo->setText(cfg.text(QStringLiteral("SegPainel")));
    }
    m_cbNarrar = new QCheckBox(QStringLiteral("Narrar as pedras"), this);
    m_cbNarrar->setObjectName(QStringLiteral("CBNarrar"));

    // A click on these boxes leaves the keyboard where it was (a manual draw takes typed balls on
    // the draw screen); Tab still reaches them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_cbTela, m_comboTelas, m_cbPainel, m_cbPublicar, m_cbNarrar})
        w->setFocusPolicy(Qt::TabFocus);
    // Once the board is on, its address takes the place of the port it was opened on.
    auto* porta = new QWidget(this);
    auto* ph = new QHBoxLayout(porta);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(lblPorta);
    ph->addWidget(m_editPorta);
    ph->addStretch(1);
    m_porta = porta;
    m_lblEndereco->hide();
    g->addWidget(m_cbTela, 0, 0);
    g->addWidget(m_comboTelas, 0, 1);
    g->addWidget(m_cbPainel, 1, 0);
    // The port box and the address label share cell (1, 1); CBPainelRedeClick shows exactly one of
    // them at a time.
    g->addWidget(porta, 1, 1);
    g->addWidget(m_lblEndereco, 1, 1);
    auto* servidor = new QWidget(this);
    auto* sh = new QHBoxLayout(servidor);
    // The left margin of the indicator width plus 4 px lines the relay fields up under the text of
    // "Publicar o painel num servidor".
    sh->setContentsMargins(m_cbPublicar->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4, 0, 0, 0);
    sh->addWidget(m_editServidor, 1);
    sh->addWidget(m_editSegredo);
    sh->addWidget(m_lblPublicacao);
    g->addWidget(m_cbPublicar, 2, 0, 1, 2);
    g->addWidget(servidor, 3, 0, 1, 2);
    g->addWidget(m_cbNarrar, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);

    // The hall window is parented to the top window, not to this row, and is deleted in the
    // destructor; being held in a QPointer, it reads as null if something else destroys it first,
    // and the delete then does nothing.
    m_tela = new TelaSalao(window());
    m_painel = new PainelRede(m_session.cards(), this);
    m_titulo = tituloDoEvento(m_session.folder());

    connect(m_cbTela, &QCheckBox::clicked, this, &ControlesSalao::CBTelaSalaoClick);
    connect(m_cbPainel, &QCheckBox::clicked, this, &ControlesSalao::CBPainelRedeClick);
    connect(m_cbPublicar, &QCheckBox::clicked, this, &ControlesSalao::CBPublicarClick);
    // Ticked in the middle of a draw, the voice starts with the next ball, not the last one; the
    // voice gets ready now, so the first ball said keeps nobody waiting.
    connect(m_cbNarrar, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking only stops narra from speaking. sincroniza(false) stores the current picture
        // without voice, so narra's next comparison starts from it and only a ball drawn
        // afterwards is spoken.
        if (!on) return;
        app::sound().prepareVoice();
        sincroniza(false);
    });
    connect(m_comboTelas, &QComboBox::activated, this, [this] {
        // Choosing another screen while the hall window is shown reopens it on the new choice.
        if (m_cbTela->isChecked()) CBTelaSalaoClick(true);
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &ControlesSalao::preencheTelas);
    connect(qApp, &QGuiApplication::screenRemoved, this, &ControlesSalao::preencheTelas);
    preencheTelas();

    // Every change of the draw reaches the hall at once, the tie-break numbers as they come.
    m_ouvinte = m_sorteio.ouve([this] { atualiza(); });
}

ControlesSalao::~ControlesSalao()
{
    // Stops the draw's callbacks first, so atualiza is never called on a row being destroyed.
    m_sorteio.deixaDeOuvir(m_ouvinte);
    delete m_tela;
}

void ControlesSalao::preencheTelas()
{
    // The list is rebuilt whenever a screen is added or removed; the previous text lets the same
    // screen stay selected.
    const QString antes = m_comboTelas->currentText();
    m_comboTelas->clear();
    const QList<QScreen*> telas = QGuiApplication::screens();
    QScreen* doOperador = window()->screen();
    int escolha = 0;
    for (int i = 0; i < telas.size(); ++i) {
        const QRect g = telas[i]->geometry();
        m_comboTelas->addItem(
            QStringLiteral("%1 (%2 × %3)").arg(telas[i]->name()).arg(g.width()).arg(g.height()));
        // The default points at a screen other than the operator's where there is one; with a
        // single screen it stays 0.
        if (telas[i] != doOperador && escolha == 0) escolha = i; // another screen than the operator's
    }
    const int igual = m_comboTelas->findText(antes);
    m_comboTelas->setCurrentIndex(igual >= 0 ? igual : escolha);
    // With only one screen there is nothing to choose, so the combo is hidden.
    m_comboTelas->setVisible(telas.size() > 1);
}

void ControlesSalao::CBTelaSalaoClick(bool on)
{
    if (!on) {
        m_tela->hide();
        return;
    }
    // The title is read again so changes to the event data since the row was built show up.
    m_titulo = tituloDoEvento(m_session.folder());
    atualiza();
    const QList<QScreen*> telas = QGuiApplication::screens();
    // An index outside the list, such as -1 from an empty combo, falls back to the primary screen.
    QScreen* escolhida = telas.value(m_comboTelas->currentIndex(), QGuiApplication::primaryScreen());
    m_tela->abre(escolhida, window()->screen());
}

void ControlesSalao::CBPainelRedeClick(bool on)
{
    if (!on) {
        m_painel->desliga();
        m_lblEndereco->clear();
        m_lblEndereco->hide();
        m_porta->show();
        m_editPorta->setEnabled(true);
        m_tela->defineEndereco(QString());
        return;
    }
    int porta = 0;
    const QString texto = m_editPorta->text().trimmed();
    // A non-number, 0 or 70000 is refused. The click has already ticked the box, so it is unticked
    // here.
    if (!app::parseInteger(texto, &porta) || porta < 1 || porta > 65535) {
        m_cbPainel->setChecked(false);
        app::dialogs().inform(QStringLiteral("A porta do painel na rede deve ser um número de 1 a 65535."),
                              QStringLiteral("Painel na rede"), app::Icon::Information);
        m_editPorta->setFocus();
        return;
    }
    m_titulo = tituloDoEvento(m_session.folder());
    // The board is not yet on, so atualiza rebuilds the picture only when another output or
    // narration is already active; publica below sends whichever picture is held.
    atualiza();
    QString erro;
    // Listens on every interface; on failure erro holds the reason shown to the operator.
    if (!m_painel->liga(QHostAddress::Any, quint16(porta), &erro)) {
        m_cbPainel->setChecked(false);
        app::dialogs().inform(
            QStringLiteral("Não foi possível abrir o painel na rede na porta %1: %2").arg(porta).arg(erro),
            QStringLiteral("Painel na rede"), app::Icon::Error);
        return;
    }
    // The current picture goes out at once instead of waiting for the draw's next change.
    m_painel->publica(m_estado);
    m_editPorta->setEnabled(false);
    m_lblEndereco->setText(m_painel->endereco());
    m_lblEndereco->setToolTip(m_painel->endereco());
    m_porta->hide();
    m_lblEndereco->show();
    m_tela->defineEndereco(m_painel->endereco());
}

void ControlesSalao::CBPublicarClick(bool on)
{
    if (!on) {
        delete m_publicador;
        m_publicador = nullptr;
        m_lblPublicacao->clear();
        m_editServidor->setEnabled(true);
        m_editSegredo->setEnabled(true);
        return;
    }
    // Held in a unique_ptr so the early return on a bad address or secret deletes it.
    auto publicador = std::make_unique<PublicadorRelay>();
    QString erro;
    // An empty secret is refused before define; define reports its own problems with the address
    // through erro.
    if (m_editSegredo->text().isEmpty())
        erro = QStringLiteral(
            "Informe o segredo do servidor do painel (o que o servidor recebeu ao ser iniciado).");
    else
        publicador->define(m_editServidor->text(), m_editSegredo->text(), &erro);
    if (!erro.isEmpty()) {
        m_cbPublicar->setChecked(false);
        app::dialogs().inform(erro, QStringLiteral("Publicar o painel num servidor"), app::Icon::Information);
        return;
    }
    // Remembered for the next draw; publishing goes on even when the settings cannot be written.
    app::SettingsRecord& cfg = m_session.settings();
    // The error is shown only when writing fails while the record is open; with no open record the
    // failure passes silently.
    if (!cfg.setValues({{QStringLiteral("ServPainel"), m_editServidor->text().trimmed()},
                        {QStringLiteral("SegPainel"), m_editSegredo->text()}}) &&
        cfg.isOpen())
        app::dialogs().inform(
            QStringLiteral("Não foi possível gravar o endereço do servidor do painel no arquivo "
                           "premios.cds; ele precisará ser digitado de novo no próximo início."),
            QStringLiteral("Publicar o painel num servidor"), app::Icon::Error);
    // Qt ownership replaces the unique_ptr; unticking deletes it explicitly and clears the pointer
    // that atualiza and sincroniza test.
    m_publicador = publicador.release();
    m_publicador->setParent(this);
    connect(m_publicador, &PublicadorRelay::situacaoMudou, this,
            [this](bool alcancado, const QString& texto) {
                m_lblPublicacao->setText(alcancado ? QStringLiteral("alcançado")
                                                   : QStringLiteral("sem resposta"));
                m_lblPublicacao->setToolTip(texto);
                m_lblPublicacao->setStyleSheet(alcancado ? QStringLiteral("color: #1b7a1b")
                                                         : QStringLiteral("color: #b00020"));
            });
    m_lblPublicacao->setText(QStringLiteral("conectando…"));
    m_lblPublicacao->setStyleSheet(QString());
    m_editServidor->setEnabled(false);
    m_editSegredo->setEnabled(false);
    // sincroniza returns early when the picture has not changed, so the explicit publica makes
    // sure the relay gets the current state on its first connection.
    m_titulo = tituloDoEvento(m_session.folder());
    sincroniza(false);
    m_publicador->publica(estadoJson(m_estado));
}

void ControlesSalao::atualiza()
{
    // Nothing to follow while the hall sees nothing and hears nothing.
    if (!m_cbTela->isChecked() && !m_painel->ligado() && !m_publicador && !m_cbNarrar->isChecked()) return;
    sincroniza(true);
}

void ControlesSalao::sincroniza(bool comVoz)
{
    // Built from the draw with the title already held; it is replaced below only when a draw has
    // just begun.
    EstadoSalao novo = estadoSalao(m_sorteio, m_titulo);
    if (novo.emSorteio && !m_estado.emSorteio) {
        // A new draw: the title as the event data holds it now.
        m_titulo = tituloDoEvento(m_session.folder());
        novo.titulo = m_titulo;
    }
    novo = seguinte(m_estado, std::move(novo));
    // An unchanged picture sends nothing and speaks nothing.
    if (novo == m_estado) return;
    const EstadoSalao antes = std::exchange(m_estado, novo);
    // The picture is swapped before narrating, but narra needs both the old and the new one to
    // detect a single added ball.
    if (comVoz) narra(antes, m_estado);
    m_tela->mostra(m_estado);
    if (m_painel->ligado()) m_painel->publica(m_estado);
    if (m_publicador) m_publicador->publica(estadoJson(m_estado));
}

void ControlesSalao::narra(const EstadoSalao& antes, const EstadoSalao& agora)
{
    // A new ball: one more than before, the earlier ones unchanged.
    if (!m_cbNarrar->isChecked() || !agora.emSorteio || agora.pedras.size() != antes.pedras.size() + 1)
        return;
    // For example, [5, 12] becoming [5, 12, 40] speaks 40, while [5, 12] becoming [5, 40, 12]
    // passes the size test but fails here.
    if (!std::equal(antes.pedras.begin(), antes.pedras.end(), agora.pedras.begin())) return;
    const int b = agora.pedras.back();
    // A ball with a sound of its own plays that sound instead.
    const QString som = m_session.file(QStringLiteral("sp%1.wav").arg(b, 2, 10, QLatin1Char('0')));
    if (QFileInfo::exists(som)) return;
    // Each column holds 15 balls: 1..15 give letter index 0, 16..30 index 1, 75 index 4;
    // QList::value returns an empty string for a missing letter.
    app::sound().speak(narracao(b, agora.letras.value((b - 1) / 15)));
}

} // namespace draw::ui
