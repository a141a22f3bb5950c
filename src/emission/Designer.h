#pragma once

#include "emission/DesignerParams.h"
#include "emission/Questions.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <map>
#include <vector>

namespace emission
{

class Emissao;
class SheetForm;

// A board layout designer without its window: where its handles stand (designer units), which
// are shown, its options and count boxes, and what it does with them: load and save the
// positions file, place the report form's elements at twice the handles' places, preview or
// print, and end the emission when it closes. The windows and the command-line tool share it;
// its form and the cards it prints belong to the emission context given.
class Designer
{
public:
    Designer(DesignerKind kind, Emissao& emissao);
    const DesignerParams& params() const { return *m_params; }

    struct Handle {
        QPoint place; // left, top
        bool visible = true;
    };
    int handleCount() const { return int(m_handles.size()); }
    Handle& handle(int i) { return m_handles[std::size_t(i)]; }
    const Handle& handle(int i) const { return m_handles[std::size_t(i)]; }
    Handle* handle(const QString& name);
    const Handle* handle(const QString& name) const;

    bool option(const QString& name) const;
    // A tick box changed; "Emite 2 códigos de barra" and "Número da cartela duplicado" show or hide
    // the second block handle.
    void setOption(const QString& name, bool on);

    // The count boxes of TFormVarG and TFormVar23 (texts as typed) and their exit handlers.
    QString editNN = QStringLiteral("1");
    QString editMC = QStringLiteral("1");
    void EditNNExit();
    void EditMCExit();

    // TFormVarA5's paper: RB2A4 (two cards on A4 landscape) or RB1A5.
    bool paperA4 = true;

    // TFormDVar's font panel.
    QString fonte = QStringLiteral("Arial");
    int tamanho = 16;
    bool negrito = true;
    QColor cor = QColor(255, 0, 0);
    QColor fundo = Qt::white;
    // ButtonFonteClick, after the window's font dialog: the font shown to choose from, and the
    // chosen one taken (family, size in points, bold only when nothing else is set). The window
    // then asks the numbers' colour (cor), applies the font and asks the cells' colour (fundo).
    QFont fontShown() const;
    void takeFont(const QFont& chosen);
    // The card band of TFormCar24 takes the panel's font; the cells size themselves to it.
    void applyFont();

    // FormCreate: defaults, then the positions file.
    void FormCreate();
    // ButtonRecolClick: every handle back to its default place.
    void ButtonRecolClick();
    // The first n board handles shown, the others hidden (the emission request).
    void showBoards(int n);
    // Writes the handles' places and the options into the report form.
    void place();
    // Whether the stub (cut line, the buyer's lines) prints with the options as they stand, and
    // the part of the card it takes (layout units; empty for a form without one).
    bool stubShown() const;
    QRectF stubArea() const;
    // "Visualiza" (print false): preview of the first two sheets. "Emite" (print true): printer
    // choice, confirmation, print. TFormDVar's "Procede a emissão": previewWhole.
    enum class Sender { Visualiza, Emite, ProcedeEmissao };
    // True when something was printed.
    bool ButtonOKClick(Sender sender, const Asker& ask);
    // FormClose: ends the emission (cards dataset closed, "Cartelas.cds" and the older file
    // deleted) and writes the positions file. False when it could not be written (its message
    // in outcome()).
    bool FormClose();

    // The messages of the last FormCreate or FormClose (a positions file moved aside, or one
    // that could not be written).
    const app::Outcome& outcome() const { return m_outcome; }

    QString positionsPath() const;

private:
    void defaults();
    void load();
    void followCounts();
    void placeBoards(SheetForm& form);
    void placeBlocks(SheetForm& form);
    void placeStrips(SheetForm& form);
    void placeStub(SheetForm& form);
    void placeNumbers(SheetForm& form);

    SheetForm& form() const;

    const DesignerParams* m_params;
    Emissao* m_emissao;
    std::vector<Handle> m_handles;
    std::map<QString, bool> m_options;
    app::Outcome m_outcome;
    bool m_keepFile = false; // a positions file that could be neither read nor moved aside
};

// A count box as a whole number, 1 when it is not one.
int countFromBox(const QString& text);

} // namespace emission
