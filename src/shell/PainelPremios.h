#pragma once

#include <QWidget>
#include <array>

class QGroupBox;
class QLineEdit;

namespace app
{
class SettingsRecord;
}

namespace shell
{

// The settings record's boxes on the emission tile: the column letters ("Título do quadro",
// PanelPalavra with DBB, DBI, DBN, DBG, DBO bound to "Lb" .. "Lo") and the twelve prize captions
// (PanelPremios with DBEdit1 .. DBEdit12 bound to "premio1" .. "premio12"). Typing edits the
// boxes only; leaving either box posts the record and runs AplicaLetras.
class PainelPremios : public QWidget
{
    Q_OBJECT
public:
    explicit PainelPremios(app::SettingsRecord& settings, QWidget* parent = nullptr);

    // Shows the record's current values in the boxes.
    void load();
    // PanelPremiosExit: writes the boxes into the settings record (one transaction) and spreads
    // the letters. Also run when the program ends with a box still focused.
    void PanelPremiosExit();
    // Shows or hides the twelve prize captions (PanelPremios); the letters stay.
    void mostraPremios(bool shown);
    // True between entering a box and leaving it.
    bool isEditing() const { return m_editing; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusMoved(QWidget* from, QWidget* to);

    QGroupBox* m_palavra = nullptr;
    QGroupBox* m_premios = nullptr;
    std::array<QLineEdit*, 5> m_letters{};
    std::array<QLineEdit*, 12> m_prizes{};
    bool m_editing = false;
    app::SettingsRecord& m_settings;
};

} // namespace shell
