#pragma once

#include "session/Session.h"
#include "validation/LotValidation.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QGroupBox;
class QRadioButton;
class QTableView;

namespace validation
{

class ValiGridModel;

// "Validação por lote": a lot is opened by its number, then its cards are typed one by one.
class TFormInc : public QWidget
{
    Q_OBJECT
public:
    explicit TFormInc(session::Session& session, QWidget* parent = nullptr);
    ~TFormInc() override;

    // Runs whenever the window becomes the active one (also when it is shown).
    void FormActivate();
    void EditLoteExit();
    void SaiEnterV();
    void RBSalvaClick();
    void RBExcluiClick();

    LotValidation* logic() { return m_logic.get(); }

signals:
    // The window was closed or hidden: the validated set is seen in card order again.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyState();
    void refreshGrid();

    std::unique_ptr<LotValidation> m_logic;
    QLineEdit* m_lote;
    QGroupBox* m_radio;
    QRadioButton* m_salva;
    QRadioButton* m_exclui;
    QLineEdit* m_val;
    QTableView* m_grid;
    ValiGridModel* m_model;
    QLabel* m_count;
    bool m_switchedAway = true;
    bool m_inLotExit = false;
    session::Session& m_session;
};

} // namespace validation
