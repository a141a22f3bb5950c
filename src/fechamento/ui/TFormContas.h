#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace app
{
class SettingsRecord;
}

namespace fechamento::ui
{

// The event's money: the price of a card ("EditPreco") and the value in R$ of each prize caption
// of the settings record ("EditValor1" .. "EditValor12"); "Grava" (ButtonGrava) writes them to
// "Contas.cds". An empty box is a value not given.
class TFormContas : public QDialog
{
    Q_OBJECT
public:
    TFormContas(const QString& folder, const app::SettingsRecord& settings, QWidget* parent = nullptr);
    // Checks and writes the boxes; false (the operator told why) when a box does not hold an
    // amount or the file could not be written.
    bool ButtonGravaClick();

private:
    QString m_folder;
    QLineEdit* m_preco;
    std::array<QLineEdit*, 13> m_valores{};
};

} // namespace fechamento::ui
