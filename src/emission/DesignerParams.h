#pragma once

#include "store/Field.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The five board layout designers differ only in what this file gives for each: the miniature
// sheet, the handles with their default places, the options, the positions file, and where the
// elements of a board, a card-number block, a check strip and the stub go on the report form
// relative to twice a handle's place.
namespace emission
{

enum class DesignerKind { Var, VarA5, VarG, Var23, DVar };

// What a handle stands for on the sheet.
enum class HandleKind { Board, Block, Strip, Number };

struct HandleParams {
    QString name;    // BQuadro1, BCartela, BC1, BM, QD7, ...
    QString caption; // "Quadro 1", "Cartela/Cod.Barra", "07"
    QSize size;      // designer units
    QPoint place;    // default (left, top) in designer units
    HandleKind kind;
    int index;     // board j, block i, strip i (1 = M, 2 = N), number k
    QString field; // stem of its two fields in the positions file ("Q1" -> Q1Top, Q1Left)
};

struct OptionParams {
    QString name;    // CheckSN, ...
    QString caption; // the tick box's text
    QString field;   // its boolean field in the positions file
};

// A board's elements, relative to (X, Y), in layout units; sizes are the form's artwork.
struct BoardGeometry {
    QPointF ordinal, caption; // LPj, LabelPj
    QSizeF ordinalSize, captionSize;
    QPointF frame;
    QSizeF frameSize;
    double lettersTop;
    std::array<double, 5> letterLefts;
    QSizeF letterSize;
    std::array<double, 5> lineTops; // hj1 (under the letters) .. hj5
    double vTop;
    std::array<double, 4> vLefts;
    std::array<double, 5> cellLefts, cellTops; // columns B..O, rows 1..5
    QSizeF cellSize;
    QPointF curinga;
    QSizeF curingaSize;
    double digitPx, letterPx, captionPx;
    bool lettersStay; // the letters stay when the grid is suppressed
};

// A card-number block: "Cartela:", the number and its bar code, relative to (X, Y).
struct BlockGeometry {
    std::array<QString, 3> names[2]; // label, number, bar code of blocks 1 and 2
    QPointF label, number, bar;
    QSizeF labelSize, numberSize, barSize;
    double labelPx, numberPx;
};

// A check strip: frame and 24 small cells, in rows of perRow.
struct StripGeometry {
    QString frames[2]; // QuadroM, QuadroN
    QString cells[2];  // cell name prefixes M, N
    QSizeF frameSize, cellSize;
    double cellLeft, cellStep, cellTop, rowStep;
    int perRow;
    double px;
};

// The stub: fixed places (layout units), absent on some forms.
struct StubGeometry {
    bool present = false;
    QPointF nome, endereco, fone, cut, cartela, numero; // cartela/numero absent when x < 0
    double cartelaHeight = 0; // of "Cartela:" and the number; 0: down to the cut line below them
    double cutWidth = 0;
    bool outline = false; // the card band's outline is drawn with the stub
};

struct DesignerParams {
    DesignerKind kind;
    QString name;    // TFormVar
    QString caption; // window caption
    QString model;   // sheet model name
    QString form;    // report form
    QSize miniature; // designer units
    QSizeF band;     // card band of the form, layout units
    QString instruction = QStringLiteral("Clique e arraste os quadros para a posição desejada   ");
    QString resetCaption = QStringLiteral("Recoloca os quadros em sua posição original");
    std::vector<HandleParams> handles; // in the positions file's order
    std::vector<OptionParams> options; // in the window's order
    QStringList boolFields;            // boolean fields in the file's order
    QString positionsFile;
    QString olderFile; // deleted at close
    int boards = 0;
    BoardGeometry board;
    BlockGeometry block;
    StripGeometry strip;
    StubGeometry stub;

    int handleIndex(const QString& name) const;
    const OptionParams* option(const QString& name) const;
    // The fields of the positions file, in order.
    store::Schema schema() const;
};

const DesignerParams& designerParams(DesignerKind kind);
// The designer of a model, of a designer's name or of its report form; nullptr otherwise.
const DesignerParams* designerParamsFor(const QString& modelOrDesigner);

} // namespace emission
