#pragma once

#include "app/ui/TileContent.h"
#include "session/Session.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace app
{
class TileHost;
}

namespace validation
{

class TFormInc;
class TFormRelVali;
class TFormRPlan;
class ValiGridModel;

// The content of the validation tile: the four ways of validating, the direct-validation panel
// with its counters, grid and the printed list, and the import panel for the files of the
// auxiliary machines. Opening the tile (showing this content) resets it. The modes that open a
// window of their own ask the host to put the tile back in the menu.
class ValidaTile : public QWidget, public app::TileContent
{
    Q_OBJECT
public:
    explicit ValidaTile(session::Session& session, QWidget* parent = nullptr, app::TileHost* host = nullptr);
    ~ValidaTile() override;
    // The report of the validated list, once printed.
    TFormRelVali* relatorio() const { return m_relatorio.get(); }

    void tileOpened() override;
    void tileClosed() override;

    void reset();
    void RBValdirClick();
    void RBValLoteClick();
    void RBValImpClick();
    void RadioButton1Click();
    void SaiEnter();
    void ButtonInivalClick();
    void ButtonExpCSVClick();
    void ButtonImpSelSelClick();
    void ButtonImpOKClick();

    TFormInc* formInc() const { return m_formInc; }
    TFormRPlan* formRPlan() const;

private:
    void leaveTile();
    QWidget* buildDirectPanel();
    QWidget* buildImportPanel();
    void refreshGrid(bool toLast);
    void refreshCount();
    void clearChoice(QRadioButton* rb);

    QRadioButton* m_rbDir;
    QRadioButton* m_rbLote;
    QRadioButton* m_rbImp;
    QRadioButton* m_rbPlan;

    QWidget* m_direct;
    QLabel* m_validadas;
    QLabel* m_ultval;
    QLineEdit* m_edit;
    QTableView* m_grid;
    ValiGridModel* m_model;
    QPushButton* m_iniVal;
    QRadioButton* m_ordemNumero;
    QRadioButton* m_ordemLote;
    QPushButton* m_imprime;

    QWidget* m_import;
    QPushButton* m_impSel;
    QLabel* m_arq;
    QPushButton* m_impOk;
    QProgressBar* m_progress;
    QTableView* m_impGrid;
    ValiGridModel* m_impModel;
    QPlainTextEdit* m_log;
    QString m_importPath;

    app::TileHost* m_host;
    TFormInc* m_formInc = nullptr;
    QPointer<TFormRPlan> m_formRPlan;
    std::unique_ptr<TFormRelVali> m_relatorio; // the validated list's report, made on first use
    session::Session& m_session;
};

} // namespace validation
