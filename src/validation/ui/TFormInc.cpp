/*
 * Builds the lot-validation window and passes its controls to a LotValidation object; the window
 * only mirrors what that object allows. Leaving the lot box calls leaveLotBox, Enter in the card
 * box calls enterCard, and the two radio buttons save or remove the lot. After each step,
 * applyState reads the enabled flags, the count and the grid lot back from the logic and reloads
 * the grid. m_switchedAway makes the next activation run FormActivate, which resets the logic and
 * clears both boxes. Without a validated table, m_logic stays null and every box stays disabled.
 */
#include "validation/ui/TFormInc.h"

#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"

#include "cards/CardTable.h"
#include "validation/DirectValidation.h"
#include "validation/TableVali.h"
#include "validation/ui/ValiGridModel.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace validation
{

TFormInc::TFormInc(session::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("FormInc"));
    setWindowTitle(QStringLiteral("Validação por lote"));
    app::ui::fechaComEsc(this);
    setFixedSize(288, 464);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* loteRow = new QHBoxLayout;
    loteRow->addWidget(new QLabel(QStringLiteral("Lote"), this));
    m_lote = new QLineEdit(this);
    m_lote->setObjectName(QStringLiteral("EditLote"));
    loteRow->addWidget(m_lote);
    layout->addLayout(loteRow);

    m_radio = new QGroupBox(this);
    m_radio->setObjectName(QStringLiteral("RadioGroupLote"));
    auto* radioLayout = new QHBoxLayout(m_radio);
    m_salva = new QRadioButton(QStringLiteral("Salva o Lote"), m_radio);
    m_salva->setObjectName(QStringLiteral("RBSalva"));
    m_exclui = new QRadioButton(QStringLiteral("Exclui o lote"), m_radio);
    m_exclui->setObjectName(QStringLiteral("RBExclui"));
    radioLayout->addWidget(m_salva);
    radioLayout->addWidget(m_exclui);
    layout->addWidget(m_radio);

    auto* valRow = new QHBoxLayout;
    valRow->addWidget(new QLabel(QStringLiteral("Cartela"), this));
    m_val = new QLineEdit(this);
    m_val->setObjectName(QStringLiteral("EditVal"));
    valRow->addWidget(m_val);
    layout->addLayout(valRow);

    // Lote keeps the default right alignment; Sequencial (the Lan field) and Cartela are centred,
    // and Sequencial is painted yellow.
    m_model = new ValiGridModel(
        {{ValiGridModel::Column::Lote, QStringLiteral("Lote")},
         {ValiGridModel::Column::Lan, QStringLiteral("Sequencial"), Qt::AlignCenter, QColor(Qt::yellow)},
         {ValiGridModel::Column::Numero, QStringLiteral("Cartela"), Qt::AlignCenter}},
        this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGridLote"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->hide();
    m_grid->setStyleSheet(QStringLiteral("QTableView { background-color: #c0c0c0; }"));
    layout->addWidget(m_grid, 1);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Cartelas validadas:"), this));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LabelValidadas"));
    countRow->addWidget(m_count);
    countRow->addStretch();
    layout->addLayout(countRow);

    // The lot box turns what is typed into capitals.
    connect(m_lote, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so the position is saved and put back to let the
        // operator keep typing in the middle of the text.
        const int pos = m_lote->cursorPosition();
        m_lote->setText(t.toUpper());
        m_lote->setCursorPosition(pos);
    });
    // ENTER in the lot box moves on, as Tab does (which opens the lot).
    connect(m_lote, &QLineEdit::returnPressed, this,
            [this] { m_val->isEnabled() ? m_val->setFocus() : m_lote->clearFocus(); });
    // The filter below watches for focus leaving the lot box, which is what opens the lot.
    m_lote->installEventFilter(this);
    connect(m_val, &QLineEdit::returnPressed, this, &TFormInc::SaiEnterV);
    connect(m_salva, &QRadioButton::clicked, this, &TFormInc::RBSalvaClick);
    connect(m_exclui, &QRadioButton::clicked, this, &TFormInc::RBExcluiClick);

    // No LotValidation is made when the session has no validated table, so every handler below
    // tests m_logic before using it.
    if (TableVali* t = m_session.validated())
        m_logic = std::make_unique<LotValidation>(*t, m_session.cards(), m_session.folder(),
                                                  app::askInBox(&defaultAnswer));
    applyState();
}

TFormInc::~TFormInc() = default;

bool TFormInc::eventFilter(QObject* watched, QEvent* event)
{
    // The isEnabled test ignores the FocusOut that comes when applyState disables the box while it
    // still holds focus.
    if (watched == m_lote && event->type() == QEvent::FocusOut && m_lote->isEnabled()) {
        // Only the focus moving to another control of this window leaves the box: not a switch to
        // another window, nor a message shown while the lot opens.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // m_inLotExit is true while EditLoteExit is running, so a message box taking the focus
        // cannot start a second exit inside the first one.
        if (!m_inLotExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EditLoteExit();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormInc::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // m_switchedAway starts true, so the first activation resets the logic. Later
            // activations reset it only after a hide or a switch to another window of the program.
            if (m_switchedAway) FormActivate();
            m_switchedAway = false;
        } else {
            // Only another window of the program (not a message box or a chooser shown from here)
            // makes the next activation close the lot.
            QWidget* now = QApplication::activeWindow();
            // Dialogs are excluded so that a confirmation or message raised from this window does
            // not reset the lot when the window becomes active again.
            m_switchedAway = now && now != this && !qobject_cast<QDialog*>(now);
        }
    }
    QWidget::changeEvent(event);
}

void TFormInc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing always resets the logic and clears the boxes before the lot box takes the focus.
    FormActivate();
    m_lote->setFocus();
}

void TFormInc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Marking the window as switched away makes the next showing or activation start from a fresh
    // state. The closed signal lets the owner reload its own grid.
    m_switchedAway = true;
    emit closed();
}

void TFormInc::FormActivate()
{
    if (!m_logic) return;
    m_logic->activate();
    m_lote->clear();
    m_val->clear();
    applyState();
}

void TFormInc::applyState()
{
    const bool ok = m_logic != nullptr;
    m_lote->setEnabled(ok && m_logic->lotBoxEnabled());
    m_radio->setEnabled(ok && m_logic->radioEnabled());
    m_val->setEnabled(ok && m_logic->cardBoxEnabled());
    // A negative shownCount leaves the label as it was.
    if (ok && m_logic->shownCount() >= 0) m_count->setText(QString::number(m_logic->shownCount()));
    refreshGrid();
}

void TFormInc::refreshGrid()
{
    TableVali* t = m_session.validated();
    // With no logic the grid asks the table for NoLot.
    const int lot = m_logic ? m_logic->gridLot() : LotValidation::NoLot;
    m_model->setRecords(t ? t->records(TableVali::Order::LoteLan, lot) : std::vector<ValiRecord>{});
    // The last row is selected and scrolled into view so the most recent entry is visible.
    if (m_model->rowCount() > 0) {
        m_grid->selectRow(m_model->rowCount() - 1);
        m_grid->scrollToBottom();
    }
}

void TFormInc::EditLoteExit()
{
    // Once a lot is open, leaving the box does nothing; the lot is closed only through salva,
    // exclui or a full lot.
    if (!m_logic || m_logic->lotOpen()) return;
    m_inLotExit = true;
    // The logic decides what text the box should show afterwards, and that text is written back
    // only after the flag is cleared.
    const QString text = m_logic->leaveLotBox(m_lote->text());
    app::showOutcome(m_logic->outcome());
    m_inLotExit = false;
    m_lote->setText(text);
    applyState();
    // The card box takes the focus only if the lot was actually opened.
    if (m_logic->cardBoxEnabled()) m_val->setFocus();
}

void TFormInc::SaiEnterV()
{
    if (!m_logic) return;
    using R = LotValidation::CardResult;
    const R r = m_logic->enterCard(m_val->text());
    app::showOutcome(m_logic->outcome());
    // These three results consume the typed number. Any other result leaves the text in the box so
    // it can be corrected.
    if (r == R::AlreadyValidated || r == R::Accepted || r == R::LotFull) m_val->clear();
    // LotFull: the logic has closed the lot, so the state is refreshed and the operator goes
    // straight back to the lot box.
    if (r == R::LotFull) {
        // The lot closed itself: the lot box takes the next one.
        m_lote->clear();
        applyState();
        m_lote->setFocus();
        return;
    }
    applyState();
    if (m_val->isEnabled()) m_val->setFocus();
}

void TFormInc::RBSalvaClick()
{
    // An auto-exclusive radio button cannot be unchecked directly. Exclusivity is switched off for
    // a moment so the button always looks unchecked and works like a push button.
    m_salva->setAutoExclusive(false);
    m_salva->setChecked(false);
    m_salva->setAutoExclusive(true);
    if (!m_logic) return;
    // salva shows no outcome here; the lot box is cleared for the next lot.
    m_logic->salva();
    m_lote->clear();
    applyState();
    m_lote->setFocus();
}

void TFormInc::RBExcluiClick()
{
    // exclui reports whether the lot was removed. Its outcome is shown either way, but the lot box
    // is cleared and refocused only after a removal.
    const bool removed = m_logic && m_logic->exclui();
    if (m_logic) app::showOutcome(m_logic->outcome());
    m_exclui->setAutoExclusive(false);
    m_exclui->setChecked(false);
    m_exclui->setAutoExclusive(true);
    if (!removed) return;
    m_lote->clear();
    applyState();
    m_lote->setFocus();
}

} // namespace validation
