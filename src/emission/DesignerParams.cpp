/*
 * Defines the five designer parameter sets and the lookups over them. Each builder fills a
 * DesignerParams with its names, the miniature in designer units, the card band in layout units,
 * and the handles in the order their Top and Left fields take in the positions file. It also fills
 * the tick-box options with their boolean fields and the geometry of the boards, blocks, strips
 * and stub. designerParams builds all five sets once into a static array indexed by the
 * DesignerKind value, designerParamsFor searches them by name, and schema turns one set into the
 * positions file's fields.
 */
#include "emission/DesignerParams.h"

#include "emission/SheetModel.h"

namespace emission
{

namespace
{

// The handle is named BQuadroj with caption "Quadro j"; its field stem Qj yields the fields QjTop
// and QjLeft.
HandleParams boardHandle(int j, QSize size, QPoint place)
{
    return {QStringLiteral("BQuadro%1").arg(j),
            QStringLiteral("Quadro %1").arg(j),
            size,
            place,
            HandleKind::Board,
            j,
            QStringLiteral("Q%1").arg(j)};
}

// Board handles on a grid of rows and columns (tops and lefts in designer units).
void boardGrid(DesignerParams& s, QSize size, const std::vector<int>& tops, const std::vector<int>& lefts,
               int count)
{
    // Handles are numbered across each row before moving down, and pushes stop once j passes
    // count. For example, VarG's 3 tops by 2 lefts place boards 1 and 2 on the top row at lefts 31
    // and 213.
    int j = 0;
    for (int top : tops)
        for (int left : lefts)
            if (++j <= count) s.handles.push_back(boardHandle(j, size, QPoint(left, top)));
}

// The names are fixed (QuadroM/QuadroN, cell prefixes M/N) for every form; only the geometry
// varies.
StripGeometry strip(QSizeF frame, QSizeF cell, double left, double step, double top, double rowStep,
                    int perRow, double px)
{
    StripGeometry g;
    g.frames[0] = QStringLiteral("QuadroM");
    g.frames[1] = QStringLiteral("QuadroN");
    g.cells[0] = QStringLiteral("M");
    g.cells[1] = QStringLiteral("N");
    g.frameSize = frame;
    g.cellSize = cell;
    g.cellLeft = left;
    g.cellStep = step;
    g.cellTop = top;
    g.rowStep = rowStep;
    g.perRow = perRow;
    g.px = px;
    return g;
}

// Default names are CartN, NumN and ImBN for blocks 1 and 2. The label box reaches the number, so
// a label at x 0 with the number at x 55 is 55 wide, and every bar is 63 wide.
BlockGeometry block(QPointF label, QPointF number, QPointF bar, double barHeight)
{
    BlockGeometry b;
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        b.names[i] = {QStringLiteral("Cart") + n, QStringLiteral("Num") + n, QStringLiteral("ImB") + n};
    }
    b.label = label;
    b.number = number;
    b.bar = bar;
    b.labelSize = QSizeF(number.x() - label.x(), 16);
    b.numberSize = QSizeF(50, 16);
    b.barSize = QSizeF(63, barHeight);
    b.labelPx = 12;
    b.numberPx = 13;
    return b;
}

DesignerParams var()
{
    DesignerParams s;
    s.kind = DesignerKind::Var;
    s.name = QStringLiteral("TFormVar");
    s.caption = QStringLiteral("Posicionamento dos quadros na cartela variavel");
    s.model = QStringLiteral("1 cartela com 1 a 9 quadros");
    s.form = QStringLiteral("TFormCar9");
    s.miniature = QSize(359, 522);
    s.band = QSizeF(718, 1037);
    s.boards = 9;
    const QSize q(96, 134);
    // Places are given one by one, not as a grid: the third row's first board sits at top 312, the
    // other two at 300.
    const QPoint places[] = {{18, 6},    {137, 6},  {250, 6},   {18, 152}, {137, 152},
                             {250, 152}, {18, 312}, {137, 300}, {250, 300}};
    for (int j = 1; j <= 9; ++j)
        s.handles.push_back(boardHandle(j, q, places[j - 1]));
    // The strip and the blocks sit on the stub, clear of the cut line, of its lines and of each
    // other.
    s.handles.push_back({QStringLiteral("BM"), QStringLiteral("Matriz de conferência"), QSize(339, 18),
                         QPoint(21, 466), HandleKind::Strip, 1, QStringLiteral("Matriz")});
    s.handles.push_back({QStringLiteral("BCartela"), QStringLiteral("Cartela/Cod.Barra"), QSize(73, 36),
                         QPoint(270, 478), HandleKind::Block, 1, QStringLiteral("Cart")});
    s.handles.push_back({QStringLiteral("BCartela2"), QStringLiteral("Cartela/Cod.Barra"), QSize(73, 36),
                         QPoint(210, 478), HandleKind::Block, 2, QStringLiteral("Cart2")});
    // The CheckBarra option's boolean field is Cart2, the same stem as BCartela2's fields; the
    // schema keeps them apart as Cart2 against Cart2Top and Cart2Left.
    s.options = {
        {QStringLiteral("CheckSN"), QStringLiteral("Suprime a grade dos quadros"), QStringLiteral("CSN")},
        {QStringLiteral("CheckSC"), QStringLiteral("Suprime canhoto com nome/endereço/telefone"),
         QStringLiteral("CSC")},
        {QStringLiteral("CheckBarra"), QStringLiteral("Emite 2 códigos de barra"), QStringLiteral("Cart2")},
        {QStringLiteral("CheckSMatriz"), QStringLiteral("Suprime a matriz de conferência"),
         QStringLiteral("CSM")}};
    // The order here is the order of the boolean fields in the file, not the options' order.
    s.boolFields = {QStringLiteral("Cart2"), QStringLiteral("CSN"), QStringLiteral("CSC"),
                    QStringLiteral("CSM")};
    s.positionsFile = QStringLiteral("Variantes.cds");
    s.olderFile = QStringLiteral("Variaveis.cds");
    BoardGeometry& b = s.board;
    b.ordinal = QPointF(0, 0);
    b.ordinalSize = QSizeF(191, 20);
    b.caption = QPointF(0, 20);
    b.captionSize = QSizeF(191, 20);
    b.frame = QPointF(0, 40);
    b.frameSize = QSizeF(191, 229);
    b.lettersTop = 47;
    b.letterLefts = {7, 46, 83, 120, 158};
    b.letterSize = QSizeF(26, 28);
    b.lineTops = {78, 115, 154, 191, 230};
    b.vTop = 79;
    b.vLefts = {38, 76, 114, 152};
    b.cellLefts = {7, 46, 83, 120, 158};
    b.cellTops = {86, 123, 160, 198, 238};
    b.cellSize = QSizeF(26, 26);
    b.curinga = QPointF(82, 158);
    b.curingaSize = QSizeF(28, 30);
    b.digitPx = 19;
    b.letterPx = 20;
    b.captionPx = 13;
    b.lettersStay = false;
    s.block = block({0, 5}, {55, 5}, {20, 23}, 50);
    // Var renames both blocks, so its elements are Cartela, Numero and ImBarra, and Cartela2,
    // Numero2 and ImBarra2.
    s.block.names[0] = {QStringLiteral("Cartela"), QStringLiteral("Numero"), QStringLiteral("ImBarra")};
    s.block.names[1] = {QStringLiteral("Cartela2"), QStringLiteral("Numero2"), QStringLiteral("ImBarra2")};
    // 24 per row with a rowStep of 0 makes one row: the last cell's left is 2 + 23 * 26 = 600 and
    // its right 624, inside the 628-wide frame.
    s.strip = strip({628, 24}, {24, 20}, 2, 26, 2, 0, 24, 13);
    s.stub.present = true;
    s.stub.nome = {10, 966};
    s.stub.endereco = {10, 990};
    s.stub.fone = {10, 1014};
    s.stub.cut = {8, 924};
    s.stub.cutWidth = 702;
    // "Cartela:" and the number sit at the bottom of their boxes, just above the cut line; the
    // boxes start below the frames of a bottom row of boards at its default place.
    s.stub.cartela = {10, 896};
    s.stub.numero = {70, 896};
    s.stub.cartelaHeight = 24;
    s.stub.outline = true;
    return s;
}

DesignerParams varA5()
{
    DesignerParams s;
    s.kind = DesignerKind::VarA5;
    s.name = QStringLiteral("TFormVarA5");
    s.caption = QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho A5");
    s.model = QStringLiteral("1 cartela com 1 a 9 quadros em 1/2 folha");
    s.form = QStringLiteral("TFormCarA5");
    s.miniature = QSize(280, 400);
    s.band = QSizeF(559, 790);
    s.boards = 9;
    // Three rows by three columns give all 9 board handles.
    boardGrid(s, QSize(80, 102), {16, 121, 226}, {13, 102, 190}, 9);
    s.handles.push_back({QStringLiteral("BM"), QStringLiteral("Matriz"), QSize(201, 22), QPoint(27, 332),
                         HandleKind::Strip, 1, QStringLiteral("Matriz")});
    s.handles.push_back({QStringLiteral("BC1"), QStringLiteral("Cartela"), QSize(48, 26), QPoint(212, 361),
                         HandleKind::Block, 1, QStringLiteral("Cart1")});
    s.handles.push_back({QStringLiteral("BC2"), QStringLiteral("Cartela"), QSize(48, 26), QPoint(231, 332),
                         HandleKind::Block, 2, QStringLiteral("Cart2")});
    s.options = {
        {QStringLiteral("CheckSN"),
         QStringLiteral("Emite somente as dezenas,numero das cartela e codigo de barras e título"),
         QStringLiteral("CSN")},
        {QStringLiteral("CheckSBarras"), QStringLiteral("Suprime o código de barras"), QStringLiteral("CSB")},
        {QStringLiteral("CheckSMatriz"), QStringLiteral("Suprime a matriz de conferência"),
         QStringLiteral("CSM")},
        {QStringLiteral("CheckSC"), QStringLiteral("Número da cartela duplicado"), QStringLiteral("CSC")},
        {QStringLiteral("CheckCanhoto"), QStringLiteral("Suprime canhoto com nome/endereço/telefone"),
         QStringLiteral("CCA")}};
    s.boolFields = {QStringLiteral("CSN"), QStringLiteral("CCA"), QStringLiteral("CSB"),
                    QStringLiteral("CSM"), QStringLiteral("CSC")};
    s.positionsFile = QStringLiteral("VariantesA5.cds");
    s.olderFile = QStringLiteral("VariaveisA5.cds");
    BoardGeometry& b = s.board;
    b.ordinal = QPointF(0, 0);
    b.ordinalSize = QSizeF(150, 16);
    b.caption = QPointF(0, 16);
    b.captionSize = QSizeF(150, 17);
    b.frame = QPointF(0, 34);
    b.frameSize = QSizeF(150, 174);
    b.lettersTop = 39;
    b.letterLefts = {6, 37, 66, 96, 126};
    b.letterSize = QSizeF(20, 20);
    b.lineTops = {60, 91, 121, 151, 181};
    b.vTop = 62;
    b.vLefts = {30, 60, 90, 120};
    b.cellLefts = {2, 32, 62, 92, 122};
    b.cellTops = {66, 96, 126, 156, 184};
    b.cellSize = QSizeF(26, 21);
    b.curinga = QPointF(64, 125);
    b.curingaSize = QSizeF(22, 24);
    b.digitPx = 15;
    b.letterPx = 16;
    b.captionPx = 11;
    b.lettersStay = true;
    s.block = block({0, 0}, {40, 0}, {0, 17}, 26);
    s.block.labelPx = 10;
    s.block.numberPx = 12;
    // 12 per row makes two rows: the last cell in a row spans 17 + 11 * 32 = 369 to 397 within
    // 402, and the second row's top is 2 + 20 = 22.
    s.strip = strip({402, 44}, {28, 18}, 17, 32, 2, 20, 12, 11);
    s.stub.present = true;
    s.stub.nome = {18, 722};
    s.stub.endereco = {18, 742};
    s.stub.fone = {18, 762};
    s.stub.cut = {10, 709};
    s.stub.cutWidth = 539;
    // A negative x leaves out the stub's "Cartela:" and number; outline keeps its default of
    // false.
    s.stub.cartela = {-1, -1};
    return s;
}

DesignerParams varG()
{
    DesignerParams s;
    s.kind = DesignerKind::VarG;
    s.name = QStringLiteral("TFormVarG");
    s.caption = QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho A4 - 21 * 29,7cm");
    s.model = QStringLiteral("1 cartela com 1 a 6 quadros ");
    s.form = QStringLiteral("TFormCarG");
    s.miniature = QSize(397, 560);
    s.band = QSizeF(794, 1121);
    s.boards = 6;
    // Three rows of boards fill the card down to the stub (a board with its prize line is 333
    // units high); the blocks sit beside the stub's lines, the strip under them all.
    boardGrid(s, QSize(150, 165), {0, 167, 334}, {31, 213}, 6);
    s.handles.push_back({QStringLiteral("BC1"), QStringLiteral("Cartela"), QSize(56, 37), QPoint(280, 505),
                         HandleKind::Block, 1, QStringLiteral("Cart1")});
    s.handles.push_back({QStringLiteral("BC2"), QStringLiteral("Cartela"), QSize(56, 37), QPoint(340, 505),
                         HandleKind::Block, 2, QStringLiteral("Cart2")});
    s.handles.push_back({QStringLiteral("BM"), QStringLiteral("Matriz de conferência"), QSize(316, 14),
                         QPoint(21, 546), HandleKind::Strip, 1, QStringLiteral("Matriz")});
    s.options = {
        {QStringLiteral("CheckSN"), QStringLiteral("Suprime a grade dos quadros"), QStringLiteral("CSN")},
        {QStringLiteral("CheckSC"), QStringLiteral("Suprime canhoto com nome/endereço/telefone"),
         QStringLiteral("CSC")},
        {QStringLiteral("CheckSBarras"), QStringLiteral("Suprime o código de barras"), QStringLiteral("CSB")},
        {QStringLiteral("CheckSMatriz"), QStringLiteral("Suprime a matriz de conferência"),
         QStringLiteral("CSM")}};
    s.boolFields = {QStringLiteral("CSN"), QStringLiteral("CSB"), QStringLiteral("CSC"),
                    QStringLiteral("CSM")};
    s.positionsFile = QStringLiteral("VariantesG.cds");
    s.olderFile = QStringLiteral("VariaveisG.cds");
    BoardGeometry& b = s.board;
    b.ordinal = QPointF(0, 0);
    b.ordinalSize = QSizeF(75, 20);
    // The prize caption sits beside the ordinal on the same line, from 75 to 75 + 226 = 301, the
    // frame's width.
    b.caption = QPointF(75, 0);
    b.captionSize = QSizeF(226, 20);
    b.frame = QPointF(0, 20);
    b.frameSize = QSizeF(301, 313);
    b.lettersTop = 26;
    b.letterLefts = {6, 63, 123, 183, 243};
    b.letterSize = QSizeF(50, 38);
    b.lineTops = {68, 120, 173, 226, 279};
    b.vTop = 70;
    b.vLefts = {58, 118, 178, 239};
    b.cellLefts = {5, 65, 125, 185, 245};
    b.cellTops = {80, 133, 186, 239, 292};
    b.cellSize = QSizeF(50, 36);
    b.curinga = QPointF(127, 179);
    b.curingaSize = QSizeF(42, 42);
    b.digitPx = 32;
    b.letterPx = 32;
    b.captionPx = 15;
    b.lettersStay = false;
    s.block = block({0, 0}, {55, 0}, {35, 23}, 48);
    // VarG's strip is the same as Var's: one row of 24.
    s.strip = strip({628, 24}, {24, 20}, 2, 26, 2, 0, 24, 13);
    // The stub below the third row of boards: the cut line, then the card's number and the
    // buyer's three lines on the part that is cut off.
    s.stub.present = true;
    s.stub.cut = {38, 1004};
    s.stub.cutWidth = 718;
    s.stub.cartela = {40, 1010};
    s.stub.numero = {104, 1010};
    s.stub.cartelaHeight = 20;
    s.stub.nome = {40, 1032};
    s.stub.endereco = {40, 1052};
    s.stub.fone = {40, 1072};
    s.stub.outline = true;
    return s;
}

DesignerParams var23()
{
    DesignerParams s;
    s.kind = DesignerKind::Var23;
    s.name = QStringLiteral("TFormVar23");
    s.caption = QStringLiteral("Posicionamento dos quadros na cartela variavel tamanho Ofício 2 - 216 x 330");
    s.model = QStringLiteral("1 cartela com 1 a 2 quadros em 1/3 de folha");
    s.form = QStringLiteral("TFormCar23");
    s.miniature = QSize(213, 407);
    s.band = QSizeF(374, 789);
    s.boards = 2;
    // Var23 places its two boards explicitly, and its stub keeps its default, absent.
    s.handles.push_back(boardHandle(1, QSize(109, 100), QPoint(28, 40)));
    s.handles.push_back(boardHandle(2, QSize(109, 100), QPoint(28, 160)));
    s.handles.push_back({QStringLiteral("BC1"), QStringLiteral("Cartela"), QSize(56, 37), QPoint(28, 305),
                         HandleKind::Block, 1, QStringLiteral("Cart1")});
    s.handles.push_back({QStringLiteral("BC2"), QStringLiteral("Cartela"), QSize(56, 37), QPoint(140, 305),
                         HandleKind::Block, 2, QStringLiteral("Cart2")});
    // The two strips use the stems MatrizM and MatrizN, so each has its own Top and Left fields.
    s.handles.push_back({QStringLiteral("BM"), QStringLiteral("Matriz de conferência"), QSize(113, 15),
                         QPoint(20, 360), HandleKind::Strip, 1, QStringLiteral("MatrizM")});
    s.handles.push_back({QStringLiteral("BN"), QStringLiteral("Matriz de conferência"), QSize(113, 15),
                         QPoint(20, 380), HandleKind::Strip, 2, QStringLiteral("MatrizN")});
    s.options = {
        {QStringLiteral("CheckSN"), QStringLiteral("Suprime a grade dos quadros"), QStringLiteral("CSN")},
        {QStringLiteral("CheckSBarras"), QStringLiteral("Suprime o código de barras"),
         QStringLiteral("CSB")}};
    s.boolFields = {QStringLiteral("CSN"), QStringLiteral("CSB")};
    s.positionsFile = QStringLiteral("Variantes23.cds");
    s.olderFile = QStringLiteral("Variaveis23.cds");
    BoardGeometry& b = s.board;
    b.ordinal = QPointF(0, 0);
    b.ordinalSize = QSizeF(175, 16);
    b.caption = QPointF(0, 16);
    b.captionSize = QSizeF(175, 17);
    b.frame = QPointF(0, 33);
    b.frameSize = QSizeF(175, 169);
    b.lettersTop = 35;
    b.letterLefts = {5, 40, 75, 110, 145};
    b.letterSize = QSizeF(25, 24);
    b.lineTops = {61, 92, 120, 148, 176};
    b.vTop = 62;
    b.vLefts = {35, 70, 105, 140};
    b.cellLefts = {5, 40, 75, 110, 145};
    b.cellTops = {65, 93, 121, 149, 177};
    b.cellSize = QSizeF(25, 22);
    b.curinga = QPointF(75, 124);
    b.curingaSize = QSizeF(25, 22);
    b.digitPx = 16;
    b.letterPx = 18;
    b.captionPx = 12;
    b.lettersStay = false;
    s.block = block({0, 0}, {55, 0}, {25, 23}, 44);
    // Two rows of 12: the last cell spans 5 + 11 * 18 = 203 to 219 within 226, and the second
    // row's top is 1 + 14 = 15.
    s.strip = strip({226, 30}, {16, 13}, 5, 18, 1, 14, 12, 10);
    return s;
}

DesignerParams dvar()
{
    DesignerParams s;
    s.kind = DesignerKind::DVar;
    s.name = QStringLiteral("TFormDVar");
    s.caption = QStringLiteral("Posicionamento das dezenas na cartela variavel");
    s.model = QString::fromUtf8(names::Dezenas24);
    s.form = QStringLiteral("TFormCar24");
    s.miniature = QSize(359, 522);
    s.band = QSizeF(718, 1030);
    s.resetCaption = QStringLiteral("Recoloca as dezenas em sua posição original");
    // Numbers run down each column of a 5 by 5 grid, skipping the centre, so k goes from 1 to 24.
    // For example, k = 13 is column 2, row 3, placed at (150, 200), with caption "13", and k = 7
    // shows as "07".
    int k = 0;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            if (c == 2 && r == 2) continue;
            ++k;
            s.handles.push_back({QStringLiteral("QD%1").arg(k),
                                 QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), QSize(25, 25),
                                 QPoint(50 + 50 * c, 50 + 50 * r), HandleKind::Number, k,
                                 QStringLiteral("QD%1").arg(k)});
        }
    s.handles.push_back({QStringLiteral("BC1"), QStringLiteral("Cartela"), QSize(73, 37), QPoint(18, 467),
                         HandleKind::Block, 1, QStringLiteral("Cart1")});
    s.options = {
        {QStringLiteral("CheckSBarras"), QStringLiteral("Suprime o código de barras"), QStringLiteral("CSB")},
        {QStringLiteral("CheckSBorda"), QStringLiteral("Suprime a borda das dezenas"),
         QStringLiteral("CSD")}};
    s.boolFields = {QStringLiteral("CSD"), QStringLiteral("CSB")};
    s.positionsFile = QStringLiteral("DVariantes.cds");
    s.olderFile = QStringLiteral("DVariaveis.cds");
    // Only block 1 is renamed, to LabelCar, NumCar and ImB1; DVar builds just that one block.
    s.block = block({0, 0}, {55, 0}, {55, 23}, 50);
    s.block.names[0] = {QStringLiteral("LabelCar"), QStringLiteral("NumCar"), QStringLiteral("ImB1")};
    return s;
}

} // namespace

// A linear search that returns the first handle with that name, or -1 when there is none.
int DesignerParams::handleIndex(const QString& n) const
{
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (handles[i].name == n) return int(i);
    return -1;
}

// Returns a pointer into options, or nullptr when no option has that name.
const OptionParams* DesignerParams::option(const QString& n) const
{
    for (const OptionParams& o : options)
        if (o.name == n) return &o;
    return nullptr;
}

// Two integer fields per handle come first, in handle order, then the boolean fields, then the
// text and integer fields. DVar adds Fundo after Cor and returns early. Var23, for example, gives
// 12 + 2 + 4 + NNCart + MC = 20 fields.
store::Schema DesignerParams::schema() const
{
    using namespace store;
    Schema s;
    for (const HandleParams& h : handles) {
        s.push_back(integerField(h.field + QStringLiteral("Top")));
        s.push_back(integerField(h.field + QStringLiteral("Left")));
    }
    for (const QString& f : boolFields)
        s.push_back(booleanField(f));
    if (kind == DesignerKind::DVar) {
        s.push_back(textField(QStringLiteral("Cor"), 20));
        s.push_back(textField(QStringLiteral("Fundo"), 20));
        s.push_back(textField(QStringLiteral("Fonte"), 30));
        s.push_back(integerField(QStringLiteral("Tamanho")));
        s.push_back(textField(QStringLiteral("Negrito"), 3));
        return s;
    }
    s.push_back(textField(QStringLiteral("Cor"), 20));
    s.push_back(textField(QStringLiteral("Fonte"), 30));
    s.push_back(integerField(QStringLiteral("Tamanho")));
    s.push_back(textField(QStringLiteral("Negrito"), 3));
    if (kind == DesignerKind::VarA5) s.push_back(textField(QStringLiteral("Papel"), 2));
    if (kind == DesignerKind::VarG || kind == DesignerKind::Var23)
        s.push_back(integerField(QStringLiteral("NNCart")));
    if (kind == DesignerKind::Var23) s.push_back(integerField(QStringLiteral("MC")));
    return s;
}

const DesignerParams& designerParams(DesignerKind kind)
{
    // The array is built on the first call only, and DesignerKind's value is the index, so this
    // order must follow the enum's: Var, VarA5, VarG, Var23, DVar.
    static const DesignerParams paramSets[] = {var(), varA5(), varG(), var23(), dvar()};
    return paramSets[int(kind)];
}

const DesignerParams* designerParamsFor(const QString& name)
{
    // The sets are checked in enum order, and the first whose model, designer name or form equals
    // name is returned.
    for (DesignerKind k : {DesignerKind::Var, DesignerKind::VarA5, DesignerKind::VarG, DesignerKind::Var23,
                           DesignerKind::DVar}) {
        const DesignerParams& s = designerParams(k);
        if (s.model == name || s.name == name || s.form == name) return &s;
    }
    return nullptr;
}

} // namespace emission
