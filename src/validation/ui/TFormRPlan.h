#pragma once

#include "session/Session.h"
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace validation
{

// "Registro por planilha": validates the cards marked "S" in a spreadsheet (.xlsx, .ods, .csv).
class TFormRPlan : public QWidget
{
    Q_OBJECT
public:
    explicit TFormRPlan(session::Session& session, QWidget* parent = nullptr);

    void FormActivate();
    void ButtonSelImpClick();
    void ButtonOKClick();
    void ButtonSaiClick();

signals:
    void validated(); // the set changed

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_arquivo;
    QPushButton* m_sel;
    QPushButton* m_ok;
    QPushButton* m_sai;
    QPlainTextEdit* m_memo;
    bool m_running = false;
    session::Session& m_session;
};

} // namespace validation
