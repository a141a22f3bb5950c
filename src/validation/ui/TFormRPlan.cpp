/*
 * Builds the spreadsheet-registration window. Choosing a file fills the read-only path box and
 * shows the validate button. That button passes the path to importSpreadsheet and lists each
 * number it reports in the right-hand memo. While the import runs, m_running disables the three
 * buttons, refuses close events and stops showEvent from clearing the memo. The window is deleted
 * when it closes, and validated() tells the owner the set may have changed.
 */
#include "validation/ui/TFormRPlan.h"

#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "validation/DirectValidation.h"
#include "validation/SpreadsheetImport.h"
#include "validation/TableVali.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace validation
{

TFormRPlan::TFormRPlan(session::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("FormRPlan"));
    setWindowTitle(QStringLiteral("Registro por planilha"));
    app::ui::fechaComEsc(this);
    resize(805, 403);
    // Closing destroys the window, along with its memo and chosen path.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Validação de cartelas por planilha Excel"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    left->addWidget(title);
    auto* rules = new QLabel(
        QStringLiteral("Regras: pega a 1a. aba da planilha. A 1a. coluna deve ser o número da cartela. "
                       "A 2a. coluna, informa se a cartela está validada ou não: S ou N.  Somente as "
                       "com S serão validadas."),
        this);
    rules->setWordWrap(true);
    left->addWidget(rules);
    m_sel = new QPushButton(QStringLiteral("Selecionar arquivo"), this);
    m_sel->setObjectName(QStringLiteral("ButtonSelImp"));
    left->addWidget(m_sel, 0, Qt::AlignLeft);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Planilha"), this));
    m_arquivo = new QLineEdit(this);
    m_arquivo->setObjectName(QStringLiteral("EditArquivo"));
    m_arquivo->setReadOnly(true);
    pathRow->addWidget(m_arquivo);
    left->addLayout(pathRow);
    m_ok = new QPushButton(QStringLiteral("Validar as cartelas da planilha"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    // The validate button stays hidden until the file chooser has been used.
    m_ok->hide();
    left->addWidget(m_ok, 0, Qt::AlignLeft);
    left->addStretch();
    m_sai = new QPushButton(QStringLiteral("Sai"), this);
    m_sai->setObjectName(QStringLiteral("ButtonSai"));
    left->addWidget(m_sai, 0, Qt::AlignLeft);
    outer->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Validações registradas:"), this));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MemoVal"));
    m_memo->setReadOnly(true);
    right->addWidget(m_memo);
    outer->addLayout(right, 1);

    connect(m_sel, &QPushButton::clicked, this, &TFormRPlan::ButtonSelImpClick);
    connect(m_ok, &QPushButton::clicked, this, &TFormRPlan::ButtonOKClick);
    connect(m_sai, &QPushButton::clicked, this, &TFormRPlan::ButtonSaiClick);
}

void TFormRPlan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TFormRPlan::closeEvent(QCloseEvent* event)
{
    // A close during an import, from Esc, the title bar or Sai, is refused until importSpreadsheet
    // returns.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFormRPlan::FormActivate()
{
    // Each showing starts with an empty memo, except while an import is filling it.
    if (!m_running) m_memo->clear();
}

void TFormRPlan::ButtonSelImpClick()
{
    // The previous choice is dropped before the chooser opens. Whatever it returns is then taken
    // as the path.
    m_arquivo->clear();
    m_ok->hide();
    const QString file = app::dialogs().chooseOpenFile(
        QStringLiteral("Selecionar planilha"), m_session.folder(),
        QStringLiteral(
            "Planilhas (*.xlsx *.ods *.csv);;Pasta de trabalho do Excel (*.xlsx);;Planilha OpenDocument "
            "(*.ods);;Texto separado por vírgulas ou ponto e vírgula (*.csv);;Todos os arquivos (*)"));
    m_arquivo->setText(file);
    m_ok->show();
}

void TFormRPlan::ButtonOKClick()
{
    TableVali* table = m_session.validated();
    // A second click while running is ignored silently. A missing table is reported through
    // writeFailure with an empty name.
    if (!table || m_running) {
        if (!table) app::showMessage(writeFailure(QString()));
        return;
    }
    m_running = true;
    m_sel->setEnabled(false);
    m_ok->setEnabled(false);
    m_sai->setEnabled(false);
    m_memo->clear();
    // Each validated number is appended to the memo. The progress callback pumps events but
    // excludes user input, so the window repaints while clicks and keys wait.
    app::showOutcome(importSpreadsheet(
        *table, m_session.cards(), m_arquivo->text(),
        [this](int n) { m_memo->appendPlainText(QString::number(n)); },
        [](qint64) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }));
    m_running = false;
    m_sel->setEnabled(true);
    m_ok->setEnabled(true);
    m_sai->setEnabled(true);
    // Emitted after every run, whatever the outcome, so the owner reloads its grid.
    emit validated();
}

void TFormRPlan::ButtonSaiClick()
{
    // close() passes through closeEvent, which refuses it while an import is running.
    close();
}

} // namespace validation
