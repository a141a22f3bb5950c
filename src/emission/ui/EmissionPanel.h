#pragma once

#include "emission/Emissao.h"
#include "session/Session.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QCheckBox;
class QRadioButton;
class QTabWidget;
class QPushButton;
class QFrame;
class QGroupBox;

namespace app
{
class TileHost;
}

namespace emission
{
struct SheetModel;
}
namespace empresarial::ui
{
class PanelBE;
}

namespace emission::ui
{

class DesignerWindows;

// The emission tile: the sheet models on four tabs, the boards, first card and quantity boxes,
// the footer option, the company-bingo form choice, "Emite", and the look of the cards
// (colours, centre, background and start-screen pictures). Through its host (none outside the
// main window) it shows the presentation picture, hides the prize captions beside it for the
// "Outros" models, opens the start-screen panel when that picture is clicked and refreshes the
// look each time the main window becomes active. It owns the emission context its designers and
// the company-bingo panel share.
class EmissionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit EmissionPanel(session::Session& session, QWidget* parent = nullptr,
                           app::TileHost* host = nullptr);
    ~EmissionPanel() override;

    Emissao& emissao() { return m_emissao; }

    // SelecionaModelo: the click on a model's picture (atStart: the start-up call).
    void SelecionaModelo(const SheetModel& model, bool atStart = false);
    void ApagaSelecaoModelo();
    void PageControl1Change();
    void ButtonOKClick();
    void EditQTExit();
    // The two-row logo cards: how to draw on those ten balls.
    void RBBEPrimeirasClick();
    // The focus refresh: letters, centre picture, background and start-screen pictures.
    void refreshLook();
    // Shows the start-screen picture panel (the main window's picture was clicked).
    void ImageApresentaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window sets a smaller font on a smaller screen: pictures and boxes follow it.
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildModelsBox();
    QWidget* buildLookBox();
    void buildPicturePanels();
    void restoreStoredModel();
    void setFill(int value);
    void ButtonCorDezenaClick();
    void ButtonCorFundoClick();
    void RBTransClick();
    void RBDefCorClick();
    void ButtonFilesClick();
    void ButtonFilesFundoClick();
    void ButtonLimpaFundoClick();
    void ButtonFilesApresentaClick();
    void ButtonLimpaApresentaClick();
    // The presentation picture on the main window.
    void showPresentation(const QImage& picture);
    // Sizes in pixels as designed for the program's font, times the font's scale.
    void applyScale();

    struct Miniature {
        QLabel* picture;
        QLabel* name;
        const SheetModel* model;
    };
    Emissao m_emissao;
    QPointer<DesignerWindows> m_designers;
    QPointer<empresarial::ui::PanelBE> m_panelBE;
    std::vector<Miniature> m_miniatures;
    QWidget* m_modelsBox = nullptr;
    QWidget* m_lookBox = nullptr;
    double m_scale = 0;
    QImage m_curinga; // the centre picture shown

    QTabWidget* m_tabs = nullptr;
    QLabel* m_labelNomemod = nullptr;
    QLabel* m_labelQuadros = nullptr;
    QWidget* m_panelQuadros = nullptr;
    QLineEdit* m_editNP = nullptr;
    QLineEdit* m_editCI = nullptr;
    QLineEdit* m_editQT = nullptr;
    QCheckBox* m_cbRodape = nullptr;
    QGroupBox* m_panelFormaBE = nullptr;
    QRadioButton* m_rbCompleto = nullptr;
    QRadioButton* m_rbPrimeiras = nullptr;
    QPushButton* m_buttonOK = nullptr;
    QLabel* m_labelCor = nullptr;
    QFrame* m_shapeCor = nullptr;
    QGroupBox* m_panelTans = nullptr;
    QRadioButton* m_rbTrans = nullptr;
    QRadioButton* m_rbDefCor = nullptr;
    QFrame* m_panelCuringa = nullptr;
    QLabel* m_imageCuringaPanel = nullptr;
    QLabel* m_imageCuringa = nullptr;
    QLineEdit* m_editImagemCuringa = nullptr;
    QFrame* m_panelFundo = nullptr;
    QLabel* m_imageFundo = nullptr;
    QLineEdit* m_editImagemFundo = nullptr;
    QFrame* m_panelApresenta = nullptr;
    QLineEdit* m_editImagemApresenta = nullptr;
    app::TileHost* m_host = nullptr;
    int m_digit = 255;
    int m_fill = 0xFFFFFF;
    bool m_refreshing = false;
    bool m_emitindo = false; // an emission request is running
};

// Registers the panel as the emission tile's content and installs the report preview window.
void installEmissionTile(session::Session& session);

} // namespace emission::ui
