#pragma once

class QKeyEvent;
class QWidget;

namespace app::ui
{

// The program's main window (the one named "MainForm"), or null when it is not open.
QWidget* janelaPrincipal();

// The window a new secondary window belongs to: the active window of the program, else the main
// window.
QWidget* dono();

// Shows a secondary window in front of its owner. The first time it opens it is made to fit the
// available area of the screen its owner is on and is centred on the owner; afterwards it keeps
// the place the operator gave it.
void abreJanela(QWidget* janela);

// Fits a window to the available area of its owner's screen and centres it on the owner.
void ajustaSobreDono(QWidget* janela);

// Esc closes the window (for windows that are not dialogs, where Qt does not do it).
void fechaComEsc(QWidget* janela);

// ENTER presses the focused push button of the window (Qt leaves ENTER to dialogs' default
// buttons only). fechaComEsc does this too.
void enterAcionaBotao(QWidget* janela);
// The same for one key: true when ENTER pressed the button that has the focus inside `dentro`.
bool enterNoBotao(QWidget* dentro, QKeyEvent* e);

// Full screen on and off for a window.
void alternaTelaCheia(QWidget* janela);

} // namespace app::ui
