#pragma once

#include "draw/EstadoSalao.h"
#include "draw/ui/TelaSalao.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace draw
{
class PainelRede;
class PublicadorRelay;
} // namespace draw

namespace draw::ui
{

class PanelSorteio;

// The row of the draw screen that shows the draw to the players: "Tela do salão" (with the
// screen it goes to), "Painel na rede" (with its port and, once on, its address), "Publicar o
// painel num servidor" (a relay's address and secret, remembered in the settings, and whether
// the relay is reached) and "Narrar as pedras". It makes the hall's picture of the draw after every change of
// the draw screen and hands it to the hall window and the phone board, and calls each new ball aloud.
class ControlesSalao : public QWidget
{
    Q_OBJECT
public:
    explicit ControlesSalao(PanelSorteio& tela, QWidget* parent = nullptr);
    ~ControlesSalao() override;

    TelaSalao* telaSalao() const { return m_tela; }
    PainelRede* painel() const { return m_painel; }
    PublicadorRelay* publicador() const { return m_publicador; }
    const EstadoSalao& estado() const { return m_estado; }

public slots:
    // Makes the picture anew from the draw screen and passes it on when it changed.
    void atualiza();

private:
    void CBTelaSalaoClick(bool on);
    void CBPainelRedeClick(bool on);
    void CBPublicarClick(bool on);
    void preencheTelas();
    // Takes the hall's picture from the draw and passes it on; comVoz says a new ball aloud.
    void sincroniza(bool comVoz);
    void narra(const EstadoSalao& antes, const EstadoSalao& agora);

    PanelSorteio& m_sorteio;
    EstadoSalao m_estado;
    QString m_titulo;
    QPointer<TelaSalao> m_tela; // owned by the main window, closed with this row
    PainelRede* m_painel = nullptr;
    PublicadorRelay* m_publicador = nullptr; // while "Publicar o painel num servidor" is ticked
    QTimer* m_relogio = nullptr;

    QCheckBox* m_cbTela = nullptr;
    QComboBox* m_comboTelas = nullptr;
    QCheckBox* m_cbPainel = nullptr;
    QLineEdit* m_editPorta = nullptr;
    QWidget* m_porta = nullptr; // "porta" and its box
    QLabel* m_lblEndereco = nullptr;
    QCheckBox* m_cbPublicar = nullptr;
    QLineEdit* m_editServidor = nullptr;
    QLineEdit* m_editSegredo = nullptr;
    QLabel* m_lblPublicacao = nullptr;
    QCheckBox* m_cbNarrar = nullptr;
};

} // namespace draw::ui
