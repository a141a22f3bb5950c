#pragma once

#include "empresarial/EventoEmpresarial.h"

#include <QFrame>
#include <QPointer>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace app
{
class TileHost;
}
namespace emission
{
class Emissao;
}

namespace empresarial
{
class TFormEmpE;
}

namespace empresarial::ui
{

class EmpresasModel;
class EditorNomes;

// The company bingo panel: a bordered panel brought to the front of the main window after the
// emission request of "Bingo Empresarial" has placed the range in the cards dataset. The boxes
// of the event data and the grid of the 75 companies post what was typed when they are left;
// "Imprime a lista das empresas", "Gerar CARTGRAFBE.CSV " and "OK" (the company cards). What is
// still typed when the main window is closed, or the panel goes away, is posted too. Installs
// the emission context's company hand-over to itself while it lives. It lies over the place of
// an open tile that its host gives (without a host, over the whole window).
class PanelBE : public QFrame
{
    Q_OBJECT
public:
    PanelBE(QWidget* mainWindow, emission::Emissao& emissao, const app::TileHost* host = nullptr);
    ~PanelBE() override;

    // The entry from the emission request: opens the event data and the companies and shows
    // the panel in front.
    void abre();
    void BitBtn2Click();
    void ButtonGeraCBEClick();
    void ButtonOKBE2Click();
    // Posts the box being edited and the company cell being edited.
    void postaEdicoes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Caixa {
        const CampoEvento* campo;
        QLineEdit* edit;
    };
    void carrega();
    void postaCaixa(const Caixa& caixa);
    void conta(const app::Outcome& outcome);

    emission::Emissao& m_emissao;
    EventoEmpresarial m_evento;
    std::unique_ptr<TFormEmpE> m_cartelas; // the company cards' form, made on first print
    std::vector<Caixa> m_caixas;
    QTableView* m_grid = nullptr;
    EmpresasModel* m_model = nullptr;
    EditorNomes* m_editor = nullptr;
    QPushButton* m_buttonOK = nullptr;
    QPointer<QWidget> m_owner;
    const app::TileHost* m_host;
    bool m_ocupado = false; // a report is being previewed
};

} // namespace empresarial::ui
