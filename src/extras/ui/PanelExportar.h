#pragma once

#include "session/Session.h"
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace extras::ui
{

// The content of the export tile: the box that writes "CARTGRAF.CSV" for a print shop, with
// its three boxes, "Gera" and the progress box.
class PanelExportar : public QWidget
{
    Q_OBJECT
public:
    explicit PanelExportar(session::Session& session, QWidget* parent = nullptr);

    // "Gera": checks the boxes and writes the file, showing the progress; a click that arrives
    // while the file is being written is ignored.
    void ButtonGeraClick();

private:
    QLineEdit* m_inicial;
    QLineEdit* m_quantidade;
    QLineEdit* m_porRegistro;
    QPushButton* m_gera;
    QWidget* m_gerando;
    QLabel* m_gerado;
    QProgressBar* m_barra;
    bool m_running = false;
    session::Session& m_session;
};

// Puts PanelExportar on the export tile.
void installExportTile(session::Session& session);

} // namespace extras::ui
