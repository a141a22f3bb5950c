#pragma once

#include "draw/Opcoes.h"

#include <QFrame>
#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace draw::ui
{

// The pattern options of the draw screen ("PanelOpcoes": Linha ... 2 Li/Co/Di, "Bate com ",
// Personalizado, "Desmarca após sorteado", "Priorizar somente um ganhador com cartela cheia")
// and the line and column choices that ticking "Linha" or "Coluna" opens in the room beside it.
// Each box is a line of one table naming its control, its caption and the option it sets.
class PainelOpcoes : public QFrame
{
    Q_OBJECT
public:
    explicit PainelOpcoes(QWidget* parent);

    // Builds the line and column choices in their room (a column of the follow-up panel).
    void montaEscolhas(QWidget* sala);

    // The options as the boxes show them, over base (the fields this panel does not show).
    Opcoes le(Opcoes base) const;
    // Ticks the pattern boxes as o has them (not "Bate com "'s number, nor the boxes below).
    void mostra(const Opcoes& o);

    QCheckBox* caixaPersonalizado() const { return m_cbPer; }
    QCheckBox* caixaSoUm() const { return m_cbSoUm; }
    QCheckBox* caixaCheia() const { return m_cbCheia; }
    QLineEdit* editPedras() const { return m_editPedras; }
    // The panels whose boxes fit their captions again when laid out anew.
    std::vector<QWidget*> paineisDeEscolha() const;
    bool escolhaAberta() const;

signals:
    // A box was clicked.
    void mudou();
    // The number of "Bate com " was edited.
    void bateComMudou();

private:
    QCheckBox* caixa(const char* name, const QString& caption);
    void CBLinhaClick();
    void RBQLClick();
    void ButtonSaiLinClick();
    void CBColunaClick();
    void RBQCClick();
    void ButtonSaiColClick();

    std::vector<QCheckBox*> m_caixas; // in the order of the table
    QCheckBox* m_cbLinha = nullptr;
    QCheckBox* m_cbColuna = nullptr;
    QCheckBox* m_cbPer = nullptr;
    QCheckBox* m_cbSoUm = nullptr;
    QCheckBox* m_cbCheia = nullptr;
    QLineEdit* m_editPedras = nullptr;

    QFrame* m_panelLinhas = nullptr;
    QRadioButton* m_rbQL = nullptr;
    QRadioButton* m_rbSL = nullptr;
    QWidget* m_panelLins = nullptr;
    std::array<QCheckBox*, 5> m_cbLinhas{};
    QPushButton* m_btSaiLin = nullptr;
    QFrame* m_panelColunas = nullptr;
    QRadioButton* m_rbQC = nullptr;
    QRadioButton* m_rbSC = nullptr;
    QWidget* m_panelCols = nullptr;
    std::array<QCheckBox*, 5> m_cbColunas{};
    QPushButton* m_btSaiCol = nullptr;
};

} // namespace draw::ui
