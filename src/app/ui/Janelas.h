#pragma once

#include <QRect>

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

// Where a window of client size `quer` goes in `area` (the screen's available area) without
// covering `protegido` (global coordinates): in the largest free band beside it (below, above,
// right or left), shrunk to the band and as near its owner's centre `centro` as the band allows.
// Returns the frame rectangle (title bar and borders included), or an empty rectangle when no
// band holds a client of at least `minimo`.
QRect lugarForaDe(const QRect& area, const QPoint& centro, const QRect& protegido, const QSize& quer,
                  const QSize& minimo);
// Places (and if need be shrinks) a window with lugarForaDe in `area`, by default the available
// area of its owner's screen; where there is no such room it is centred on its owner as
// ajustaSobreDono does. True when the window covers no part of `protegido`.
bool ajustaForaDe(QWidget* janela, const QRect& protegido, const QSize& minimo, QRect area = QRect());

// How much smaller than the program's font a widget's font is: the main window gives its tiles a
// smaller font on a smaller screen, and their pictures and fixed boxes follow it (1 when alike).
double escalaDaFonte(const QWidget* w);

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
