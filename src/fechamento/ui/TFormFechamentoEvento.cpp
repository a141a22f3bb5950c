/*
 * A dialog showing the event's closing. The Fechamento is assembled once from the folder when the
 * dialog is built and kept in m_f, so later changes to the folder's files show up only in a newly
 * opened dialog. The memo, the previewed report and the CSV files all come from that same m_f. The
 * report's heading gets the clock's time at the moment of the click.
 */
#include "fechamento/ui/TFormFechamentoEvento.h"

#include "app/Services.h"
#include "app/ui/MessageBoxes.h"
#include "fechamento/Dinheiro.h"
#include "fechamento/TFormFechamento.h"
#include "report/PreviewService.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fechamento::ui
{

TFormFechamentoEvento::TFormFechamentoEvento(const QString& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_f(Fechamento::monta(folder))
{
    setObjectName(QStringLiteral("TFormFechamentoEvento"));
    setWindowTitle(QStringLiteral("Fechamento do evento"));
    auto* v = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MemoFechamento"));
    m_memo->setReadOnly(true);
    // Each string is one memo line. quantidade formats counts, reais formats amounts, and the
    // balance comes from saldo() rather than being computed here.
    QStringList t{
        QStringLiteral("Cartelas impressas: %1 (reimpressões: %2)")
            .arg(quantidade(m_f.impressas), quantidade(m_f.reimpressoes)),
        QStringLiteral("Cartelas vendidas: %1 (sem emissão no registro: %2)")
            .arg(quantidade(m_f.vendidas), quantidade(qint64(m_f.vendidasSemEmissao.size()))),
        QStringLiteral("Cartelas impressas e não vendidas: %1").arg(quantidade(m_f.naoVendidas)),
        QStringLiteral("Vendedores: %1 linhas, %2 cartelas")
            .arg(m_f.vendedores.size())
            .arg(quantidade(m_f.somaVendedores())),
        QStringLiteral("Prêmios dos sorteios: %1; giro da sorte: %2")
            .arg(m_f.premios.size())
            .arg(m_f.giro.size()),
        QStringLiteral("Entrada: %1   Saída: %2   Saldo: %3")
            .arg(reais(m_f.entrada), reais(m_f.saida), reais(m_f.saldo())),
    };
    // After the totals comes one line per closed draw.
    for (const SorteioFechado& s : m_f.sorteios)
        t << QStringLiteral("Registro %1: código %2").arg(s.registro, s.codigo);
    // Each warning is preceded by a blank line to set it apart.
    for (const app::Message& m : m_f.avisos.messages)
        t << QString() << m.text;
    m_memo->setPlainText(t.join(QLatin1Char('\n')));
    v->addWidget(m_memo);
    auto* buttons = new QDialogButtonBox(this);
    auto* vis = buttons->addButton(QStringLiteral("Visualiza"), QDialogButtonBox::ActionRole);
    vis->setObjectName(QStringLiteral("ButtonVisualiza"));
    auto* csv = buttons->addButton(QStringLiteral("Gera CSV"), QDialogButtonBox::ActionRole);
    csv->setObjectName(QStringLiteral("ButtonCsv"));
    auto* fecha = buttons->addButton(QStringLiteral("Fecha"), QDialogButtonBox::RejectRole);
    fecha->setObjectName(QStringLiteral("ButtonFecha"));
    connect(vis, &QPushButton::clicked, this, &TFormFechamentoEvento::ButtonVisualizaClick);
    connect(csv, &QPushButton::clicked, this, &TFormFechamentoEvento::ButtonCsvClick);
    connect(fecha, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(buttons);
    resize(760, 460);
}

void TFormFechamentoEvento::ButtonVisualizaClick()
{
    // The report is a local, so it lives only until preview() returns.
    TFormFechamento form;
    form.setFechamento(m_f, app::clock().now());
    report::previewer().preview(form, 0);
}

void TFormFechamentoEvento::ButtonCsvClick()
{
    QStringList written;
    // On failure the outcome is shown and nothing is listed. On success only the file names are
    // shown, not the full paths.
    const app::Outcome o = gravaCsv(m_f, m_folder, &written);
    if (!o.ok) {
        app::showOutcome(o);
        return;
    }
    QStringList nomes;
    for (const QString& w : written)
        nomes << QFileInfo(w).fileName();
    app::dialogs().inform(QStringLiteral("Arquivos gravados na pasta do programa:\n") +
                              nomes.join(QLatin1Char('\n')),
                          QStringLiteral("Fechamento do evento"), app::Icon::Information);
}

} // namespace fechamento::ui
