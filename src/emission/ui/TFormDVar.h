#pragma once

#include "emission/ui/DesignerWindow.h"

class QLabel;

namespace emission::ui
{

// "1 cartela com as 24 dezenas alocáveis": each number placed freely, with its font and colours.
class TFormDVar : public DesignerWindow
{
    Q_OBJECT
public:
    TFormDVar(Emissao& emissao, QWidget* owner);
    void ButtonFonteClick();

protected:
    void syncExtras() override;

private:
    QLabel* m_fonte = nullptr;
    QLabel* m_tamanho = nullptr;
    QLabel* m_negrito = nullptr;
    QLabel* m_cor = nullptr;
    QLabel* m_fundo = nullptr;
};

} // namespace emission::ui
