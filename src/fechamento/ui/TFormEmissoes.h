#pragma once

#include <QDialog>

namespace fechamento::ui
{

// The log of print runs ("Emissoes.cds") in a grid (GridEmissoes), newest last.
class TFormEmissoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEmissoes(const QString& folder, QWidget* parent = nullptr);
};

} // namespace fechamento::ui
