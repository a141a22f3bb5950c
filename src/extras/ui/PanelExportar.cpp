/*
 * Builds the export tile. It has a bold group box with two notes, three text boxes (first card,
 * quantity, cards per record, the last starting at 1), "Gera", and a hidden progress area. Below
 * the box is a button that opens the event-closing dialog. ButtonGeraClick passes the three texts
 * unchanged to geraCartGraf, which checks them and writes the file. Progress comes back as
 * percentages through a callback that moves the bar and pumps events, and m_running keeps that
 * pumping from starting a second write. installExportTile registers a factory so the tile builds
 * this panel when needed.
 */
#include "extras/ui/PanelExportar.h"

#include "app/ui/Janelas.h"
#include "fechamento/ui/TFormFechamentoEvento.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/TileRegistry.h"
#include "cards/CardTable.h"
#include "extras/CartGraf.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace extras::ui
{

namespace
{

// The boxes accept any text; the numbers are checked by geraCartGraf, not here.
QLineEdit* numberBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(120);
    return e;
}

} // namespace

PanelExportar::PanelExportar(session::Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("PanelExportar"));
    auto* outer = new QVBoxLayout(this);

    auto* box = new QGroupBox(QStringLiteral("Geração de arquivo texto das cartelas para gráfica"), this);
    box->setObjectName(QStringLiteral("PanelTexto"));
    // Child widgets inherit the box's font, so each note, label, box and button below is given the
    // plain copy explicitly.
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    auto* v = new QVBoxLayout(box);

    auto* nota1 = new QLabel(
        QStringLiteral("Este procedimento gera o arquivo CARTGRAF.CSV para abrir no Excel/Corel/Word"), box);
    auto* nota2 = new QLabel(QStringLiteral("na pasta onde está o programa"), box);
    QFont plain = box->font();
    plain.setBold(false); // the box's title only is bold
    for (QLabel* nota : {nota1, nota2}) {
        nota->setFont(plain);
        nota->setWordWrap(true);
        v->addWidget(nota);
    }
    v->addSpacing(8);

    auto* form = new QFormLayout;
    m_inicial = numberBox("EditCIG", box);
    m_quantidade = numberBox("EditQuantG", box);
    m_porRegistro = numberBox("EditCRG", box);
    // One card per record unless the operator asks for more.
    m_porRegistro->setText(QStringLiteral("1"));
    const std::pair<const char*, QLineEdit*> rows[] = {{"Cartela inicial", m_inicial},
                                                       {"Quantidade", m_quantidade},
                                                       {"Cartelas por registro(1 a 10)", m_porRegistro}};
    // Each caption is paired with its box as the label's buddy, and both use the plain font.
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), box);
        label->setFont(plain);
        label->setBuddy(edit);
        edit->setFont(plain);
        form->addRow(label, edit);
    }
    v->addLayout(form);

    m_gera = new QPushButton(QStringLiteral("Gera"), box);
    m_gera->setObjectName(QStringLiteral("ButtonGera"));
    m_gera->setFont(plain);
    m_gera->setAutoDefault(true);
    v->addWidget(m_gera, 0, Qt::AlignLeft);

    // Holds the status line and the bar. It stays hidden until the first press of "Gera", and
    // after a successful write it stays visible with the final message.
    m_gerando = new QWidget(box);
    m_gerando->setObjectName(QStringLiteral("PanelGerando"));
    auto* g = new QVBoxLayout(m_gerando);
    g->setContentsMargins(0, 0, 0, 0);
    m_gerado = new QLabel(m_gerando);
    m_gerado->setObjectName(QStringLiteral("LabelGerado"));
    m_gerado->setFont(plain);
    m_barra = new QProgressBar(m_gerando);
    m_barra->setObjectName(QStringLiteral("PBGera"));
    // geraCartGraf reports whole percentages, so the bar runs 0..100.
    m_barra->setRange(0, 100);
    m_barra->setFont(plain);
    g->addWidget(m_gerado);
    g->addWidget(m_barra);
    m_gerando->hide();
    v->addWidget(m_gerando);
    v->addStretch();

    // Aligned top-left so the box keeps its own size instead of stretching over the tile.
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    // The closing of the event: the accounts of paper, sellers, prizes and money.
    auto* fechamento = new QPushButton(QStringLiteral("Fechamento do evento"), this);
    fechamento->setObjectName(QStringLiteral("ButtonFechamento"));
    connect(fechamento, &QPushButton::clicked, this,
            [this] { fechamento::ui::TFormFechamentoEvento(m_session.folder(), app::ui::dono()).exec(); });
    outer->addWidget(fechamento, 0, Qt::AlignLeft);
    // The minimum width keeps the long title and the notes on one line each where the tile allows.
    box->setMinimumWidth(600);
    outer->addStretch();

    // ENTER goes from box to box, and in the last one it generates.
    connect(m_inicial, &QLineEdit::returnPressed, m_quantidade, qOverload<>(&QWidget::setFocus));
    connect(m_quantidade, &QLineEdit::returnPressed, m_porRegistro, qOverload<>(&QWidget::setFocus));
    // ENTER in the last box takes the same path as clicking "Gera", so both are subject to the
    // m_running guard.
    connect(m_porRegistro, &QLineEdit::returnPressed, this, &PanelExportar::ButtonGeraClick);
    connect(m_gera, &QPushButton::clicked, this, &PanelExportar::ButtonGeraClick);
}

void PanelExportar::ButtonGeraClick()
{
    // The progress callback pumps the event loop while the file is being written, so this handler
    // can be re-entered; the flag turns such a call away.
    if (m_running) return;
    m_running = true;
    // The button is also disabled, so it cannot be pressed while the file is written.
    m_gera->setEnabled(false);
    m_gerado->setText(QStringLiteral("Gerando o arquivo..."));
    m_barra->setValue(0);
    m_gerando->show();

    // The texts go raw; a refusal for a bad first card, quantity or cards-per-record comes back in
    // the outcome's kind and message.
    const CartGrafOutcome o =
        geraCartGraf(m_session.cards(), m_session.folder(),
                     {m_inicial->text(), m_quantidade->text(), m_porRegistro->text()}, [this](int percent) {
                         m_barra->setValue(percent);
                         // Repaints the bar and runs pending events without handling keystrokes or
                         // clicks in the middle of the write.
                         QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                     });
    // The button and the flag are restored before the outcome is shown, so they are already usable
    // when the message box appears.
    m_gera->setEnabled(true);
    m_running = false;
    // Only a file being written shows its progress; after a refusal the box goes away.
    if (o.kind == CartGrafOutcome::Kind::Written)
        m_gerado->setText(QStringLiteral("Arquivo gerado."));
    else
        m_gerando->hide();
    // The outcome's message is shown both after a write and after a refusal.
    app::showOutcome(o);
}

void installExportTile(session::Session& session)
{
    // The session is captured by reference, so it must outlive every panel this factory creates.
    app::registerTileContent(app::Tile::Exportar, [&session](app::TileHost&, QWidget* parent) {
        return new PanelExportar(session, parent);
    });
}

} // namespace extras::ui
