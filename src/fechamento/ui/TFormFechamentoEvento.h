#pragma once

#include "fechamento/Fechamento.h"

#include <QDialog>

class QPlainTextEdit;

namespace fechamento::ui
{

// The closing of the event on screen: its figures and warnings (MemoFechamento), "Visualiza"
// (ButtonVisualiza: the report in the preview, which prints it or saves it as PDF) and
// "Gera CSV" (ButtonCsv: one CSV file a table in the program folder).
class TFormFechamentoEvento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFechamentoEvento(const QString& folder, QWidget* parent = nullptr);
    void ButtonVisualizaClick();
    void ButtonCsvClick();

private:
    QString m_folder;
    Fechamento m_f;
    QPlainTextEdit* m_memo;
};

} // namespace fechamento::ui
