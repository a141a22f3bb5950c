/*
 * Tests pattern detection on a draw table. Each test builds cards with `carta`, ticks options
 * through `m.op()` before any ball, clicks balls with `m.clica`, and then reads the outcome. The
 * outcome is checked as memo lines, as winner strings of the form "card;type;balls", as near-miss
 * rows from `tabelaPar`, and as the options left ticked after a win. A fresh `Mesa` per case keeps
 * one case's wins and cleared options from leaking into the next.
 */
#include "DrawFixtures.h"

#include "draw/TiposPer.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

using namespace drawtest;
using draw::Grupo;

namespace
{

// One catalogue pattern: `liga` ticks its option, `celulas` names its cells as column letter plus
// row, `memo` is the text after "CARTELA 77", `tipo` is the name in the winner string and `grupo`
// the label of its near-miss rows.
struct Caso {
    const char* nome;
    void (*liga)(draw::Opcoes&);
    const char* celulas; // in the order they are examined
    const char* memo;
    const char* tipo;
    const char* grupo;
};

// N3 appears in no cell list, so column N has four cells. `tipo` and `grupo` may differ in
// spelling, as "BIN" against "*** Bin".
const Caso casos[] = {
    {"Coluna B", [](draw::Opcoes& o) { qualquerColuna(o); }, "B1 B2 B3 B4 B5", " BATEU COLUNA B", "Coluna B",
     "*** Vertical"},
    {"Coluna N", [](draw::Opcoes& o) { qualquerColuna(o); }, "N1 N2 N4 N5", " BATEU COLUNA N", "Coluna N",
     "*** Vertical"},
    {"Linha 3", [](draw::Opcoes& o) { qualquerLinha(o); }, "B3 I3 G3 O3", " BATEU LINHA 3", "Linha 3",
     "*** Horizontal"},
    {"Linha 5", [](draw::Opcoes& o) { qualquerLinha(o); }, "B5 I5 N5 G5 O5", " BATEU LINHA 5", "Linha 5",
     "*** Horizontal"},
    {"Tê", [](draw::Opcoes& o) { o.te = true; }, "B1 I1 N1 N2 N4 N5 G1 O1", " BATEU TÊ", "Tê", "*** Tê"},
    {"Cruz", [](draw::Opcoes& o) { o.cruz = true; }, "B3 I3 N1 N2 N4 N5 G3 O3", " BATEU CRUZ", "Cruz",
     "*** Cruz"},
    {"Xis", [](draw::Opcoes& o) { o.xis = true; }, "B1 B5 I2 I4 G2 G4 O1 O5", " BATEU XIS", "Xis", "*** Xis"},
    {"Janelão", [](draw::Opcoes& o) { o.janelao = true; }, "B1 B2 B3 B4 B5 I1 I5 N1 N5 G1 G5 O1 O2 O3 O4 O5",
     " BATEU JANELAO", "Janelão", "*** Janelão"},
    {"Aranha", [](draw::Opcoes& o) { o.aranha = true; }, "B1 B5 I2 I3 I4 N2 N4 G2 G4 G3 O1 O5",
     " BATEU ARANHA", "Aranha", "*** Aranha"},
    {"Diagonal", [](draw::Opcoes& o) { o.diagonal = true; }, "B5 I4 G2 O1", " BATEU DIAGONAL", "Diagonal",
     "*** Diagonal"},
    {"Janelinha", [](draw::Opcoes& o) { o.janelinha = true; }, "I2 I3 I4 N2 N4 G2 G3 G4", " BATEU JANELINHA",
     "Janelinha", "*** Janelinha"},
    {"Bin", [](draw::Opcoes& o) { o.bin = true; }, "B1 B2 B3 B4 B5 I1 I2 I3 I4 I5 N1 N2 N4 N5", " BATEU BIN",
     "BIN", "*** Bin"},
    {"U", [](draw::Opcoes& o) { o.u = true; }, "B1 B2 B3 B4 B5 I5 N5 G5 O1 O2 O3 O4 O5", " BATEU U", "U",
     "*** U"},
    {"Porta", [](draw::Opcoes& o) { o.porta = true; }, "I1 I2 I3 I4 I5 N1 N2 N4 N5 G1 G2 G3 G4 G5",
     " BATEU PORTA", "Porta", "*** Porta"},
    {"Ele", [](draw::Opcoes& o) { o.ele = true; }, "B1 B2 B3 B4 B5 I5 N5 G5 O5", " BATEU ELE", "Ele",
     "*** Ele"},
    {"Cantos", [](draw::Opcoes& o) { o.cantos = true; }, "B1 B5 O1 O5", " BATEU CANTOS", "Cantos",
     "*** Cantos"},
};

} // namespace

// Each pattern on its own: with all cells but the two last examined the near-miss row lists
// those two numbers in catalogue order; with every cell the card wins.
TEST(Patterns, CatalogueCellsTextsAndNearMissRows)
{
    // Each case gets its own card 77 and table, so a win in one case cannot hide the near-miss of
    // the next.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const auto a = carta(77, 0);
        Mesa m({a});
        // The pattern is ticked before the options below. `desmarca` is off so that a win leaves
        // the option ticked, unlike the default seen in `DesmarcaWithQualquerAndSelecionar`.
        k.liga(m.op());
        m.op().armadas = true;
        m.op().desmarca = false;
        const std::vector<int> cells = bolas(a, QString::fromUtf8(k.celulas));
        // `n` is the pattern's cell count; for "Cantos" n = 4, so two balls are drawn first and
        // two are held back.
        const int n = int(cells.size());
        // The two missing cells, examined last but given in reverse so that the text order
        // comes from the catalogue and not from the draw.
        m.clica(std::vector<int>(cells.begin(), cells.end() - 2));
        bool found = false;
        for (const auto& row : m.s.tabelaPar())
            if (row.tipo == QString::fromUtf8(k.grupo) && row.pedras == 2 &&
                row.falta == QStringLiteral("%1  %2  ").arg(cells[n - 2]).arg(cells[n - 1])) {
                found = true;
                // With only pattern cells drawn, hits are n - 2, and every single pattern of the
                // catalogue expects a `decres` of 10.
                EXPECT_EQ(row.acertos, n - 2);
                EXPECT_EQ(row.decres, 10);
                EXPECT_EQ(row.cartela, "00077");
            }
        EXPECT_TRUE(found);
        // The last two cells go in reverse, so a matching text order above must come from the
        // catalogue, not from the draw.
        m.clica({cells[n - 1], cells[n - 2]});
        // The winner's ball count is n because only the pattern's own cells were drawn.
        EXPECT_TRUE(m.memo().contains(QStringLiteral("CARTELA 77") + QString::fromUtf8(k.memo)));
        EXPECT_TRUE(
            m.ganhadores().contains(QStringLiteral("77;%1;%2").arg(QString::fromUtf8(k.tipo)).arg(n)));
    }
}

// The diagonal option covers both diagonals, and each completed one writes its own memo line.
TEST(Patterns, BothDiagonalsGiveTwoLinesAndOneWinner)
{
    const auto a = carta(8, 0);
    Mesa m({a});
    m.op().diagonal = true;
    m.op().desmarca = false;
    // The first diagonal is complete at ball 4 and the second at ball 8.
    m.clica(bolas(a, "B1 I2 G4 O5 B5 I4 G2 O1"));
    EXPECT_EQ(m.memo(), (QStringList{"CARTELA 8 BATEU DIAGONAL", "CARTELA 8 BATEU DIAGONAL"}));
    // There is one winner row, and it keeps the count 4 of the first completion, not 8.
    EXPECT_EQ(m.ganhadores(), QStringList{"8;Diagonal;4"});
    // The per-type count records both lines.
    EXPECT_EQ(m.s.contagemTipo(Grupo::Diagonal, 0), 2);
}

TEST(Patterns, TwoLinesOfAnyKind)
{
    const auto a = carta(3, 0);
    {
        // Line 1 and column B share B1: a win.
        Mesa m({a});
        m.op().duasLCD = true;
        m.op().armadas = true;
        m.clica(bolas(a, "B1 I1 N1 G1 O1 B2 B3 B4 B5"));
        EXPECT_EQ(m.memo(), QStringList{"CARTELA 3 BATEU 2 Li/Co/Di"});
        EXPECT_EQ(m.ganhadores(), QStringList{"3;2 Li/Co/Di;9"});
        const auto rows = m.s.tabelaPar();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].tipo, "*** 2 Li/Co/Di");
        // Two-lines rows expect `decres` 12, against 10 for a single pattern.
        EXPECT_EQ(rows[0].decres, 12);
    }
    {
        // Line 1 complete, lines 2, 4 and 5 missing one ball each: no win, no row.
        Mesa m({a});
        m.op().duasLCD = true;
        m.op().armadas = true;
        m.clica(bolas(a, "B1 I1 N1 G1 O1 B2 I2 G2 O2 B4 N4 G4 O4 B5 I5 N5 G5"));
        EXPECT_TRUE(m.memo().isEmpty());
        EXPECT_TRUE(m.s.ganhadores().empty());
        EXPECT_TRUE(m.s.tabelaPar().empty());
    }
}

// Besides parsing, this checks that the count line and the win appear at the given ball count.
TEST(Patterns, BateComN)
{
    struct {
        const char* texto;
        int n;
    } const textos[] = {{"", 0}, {"0", 0}, {"24", 0}, {"abc", 0}, {"23", 23}, {" 7 ", 7}, {"5", 5}};
    // Empty text, 0, 24 and non-numeric text all give 0, while 23 passes and blanks around a
    // number are ignored.
    for (const auto& t : textos)
        EXPECT_EQ(draw::Opcoes::nDeBateCom(QString::fromUtf8(t.texto)), t.n) << t.texto;

    const auto a = carta(5, 0), b = carta(6, 0);
    Mesa m({a, b, carta(9, 5)});
    m.op().bateCom = true;
    m.op().nBateCom = 5;
    m.clica({1, 2, 3});
    // After three balls the "Pedras" count is still zero.
    EXPECT_EQ(m.s.contagemTipo(Grupo::Pedras, 2), 0); // 3 balls: not examined
    m.clica({4});
    // At four balls, one short of the five asked, the count line names both cards that hold balls
    // 1 to 4.
    EXPECT_EQ(m.memo(), QStringList{"2 cartelas com 4 pedras."});
    m.clica({5});
    EXPECT_EQ(m.memo(), (QStringList{"CARTELA 5 BATEU PEDRAS", "CARTELA 6 BATEU PEDRAS"}));
    // Both cards win on the fifth ball, each recorded with 5 balls.
    EXPECT_EQ(m.ganhadores(), (QStringList{"5;Pedras;5", "6;Pedras;5"}));
    // The win unticks "Bate com ".
    EXPECT_FALSE(m.s.opcoes().bateCom);
}

TEST(Patterns, CustomPatternNameAndCells)
{
    const auto a = carta(21, 0), b = carta(22, 5);
    Mesa m({a, b});
    // Cells are numbered 1 to 24 and stored at index k - 1; 1, 5, 20 and 24 are the four corners.
    draw::PadraoPersonalizado p;
    p.nome = QStringLiteral("Quatro Cantos ");
    for (int k : {1, 5, 20, 24})
        p.celulas[k - 1] = true;
    m.op().padrao = p;
    m.op().personalizado = true;
    m.op().armadas = true;
    // Card 21 gets two of its corners and card 22 three, so card 22 is the one armed on O1's
    // neighbour O5.
    m.clica(junta(bolas(a, "B1 B5"), bolas(b, "B1 B5 O1")));
    // The two count lines differ only in blanks: the expected texts keep the trailing blank of the
    // name on one line and not on the other.
    EXPECT_EQ(m.memo(), (QStringList{"1 Quatro Cantos faltando 1 pedra.", "     00022 Armada na pedra 70  ",
                                     "1 Quatro Cantos  faltando 2 pedras."}));
    m.clica({bola(b, "O5")});
    // On the win the name is upper-cased, and its trailing blank does not appear in the memo or
    // the winner string.
    EXPECT_EQ(m.memo(), QStringList{"CARTELA 22 BATEU QUATRO CANTOS"});
    EXPECT_EQ(m.ganhadores(), QStringList{"22;Quatro Cantos;6"});
    // A win clears the custom-pattern option.
    EXPECT_FALSE(m.s.opcoes().personalizado);
}

// The pass plays the custom pattern handed over with the options and reads no file: a change of
// "tiposper.cds" in the middle of a draw does not reach it. Read from the folder, the stored
// pattern is what a draw then starts with.
TEST(Patterns, CustomPatternComesWithTheOptionsNotFromTheFile)
{
    const auto a = carta(31, 0);
    Mesa m({a});
    // `grava` recreates the file with a single record: the name, then 24 booleans for the cells.
    auto grava = [&](const char* nome, std::initializer_list<int> celulas) {
        auto f = store::WorkFile::create(m.folder.file(store::schemas::TiposPer), store::schemas::tiposPer());
        ASSERT_TRUE(f);
        store::Record r{QString::fromUtf8(nome)};
        for (int k = 1; k <= 24; ++k)
            r << (std::find(celulas.begin(), celulas.end(), k) != celulas.end());
        ASSERT_TRUE(f->insert(r));
    };
    grava("Cantos", {1, 5, 20, 24});
    // The pattern is read into the options before the file is rewritten.
    m.op().padrao = draw::TiposPer::le(m.folder.path()).value();
    EXPECT_EQ(m.op().padrao.nome, "Cantos");
    m.op().personalizado = true;
    // The rewrite after loading must not change the pattern the pass plays.
    grava("Meio", {3, 8, 17, 22});
    m.clica(bolas(a, "B1 B5 O1 O5"));
    EXPECT_EQ(m.memo(), QStringList{"CARTELA 31 BATEU CANTOS"});
    EXPECT_EQ(m.ganhadores(), QStringList{"31;Cantos;4"});

    // A fresh read does see the new record.
    const auto meio = draw::TiposPer::le(m.folder.path());
    ASSERT_TRUE(meio);
    EXPECT_EQ(meio->nome, "Meio");
    EXPECT_EQ(meio->marcadas(), 4);
    // Index 2 is cell 3, the first of "Meio"'s cells.
    EXPECT_TRUE(meio->celulas[2]);
    // For a folder with no pattern file, `le` returns empty and creates nothing.
    testing_support::TempFolder vazia;
    EXPECT_FALSE(draw::TiposPer::le(vazia.path())); // no file: nothing, and none made
    EXPECT_FALSE(vazia.exists(store::schemas::TiposPer));
}

TEST(Patterns, DesmarcaWithQualquerAndSelecionar)
{
    const auto a = carta(1, 0);
    {
        // "Qualquer coluna": the first column won ends the column prize.
        Mesa m({a, carta(2, 5)});
        qualquerColuna(m.op());
        const auto r = m.clica(bolas(a, "I1 I2 I3 I4 I5"));
        EXPECT_TRUE(r.passo->opcoesDesmarcadas);
        EXPECT_FALSE(m.s.opcoes().colunas[1]);
        EXPECT_FALSE(m.s.opcoes().coluna);
        // Column B completes later but adds no winner, since the column prize is over.
        m.clica(bolas(a, "B1 B2 B3 B4 B5"));
        EXPECT_EQ(m.ganhadores(), QStringList{"1;Coluna I;5"});
    }
    {
        // "Selecionar linha " with lines 2 and 4: line 2 leaves line 4 in play; line 4 ends it.
        Mesa m({a});
        m.op().linha = true;
        m.op().escolhaLinha = draw::Escolha::Selecionar;
        m.op().linhas = {false, true, false, true, false};
        m.clica(bolas(a, "B2 I2 N2 G2 O2 B1 I1 N1 G1 O1"));
        EXPECT_EQ(m.ganhadores(), QStringList{"1;Linha 2;5"}); // line 1 is not selected
        EXPECT_TRUE(m.s.opcoes().linha);
        EXPECT_EQ(m.s.opcoes().linhas, (std::array<bool, 5>{false, false, false, true, false}));
        m.clica(bolas(a, "B4 I4 N4 G4 O4"));
        EXPECT_FALSE(m.s.opcoes().linha);
        EXPECT_EQ(m.s.opcoes().legendasMarcadas(), QStringList{});
    }
}

TEST(Patterns, TakingBackABallRemovesItsWins)
{
    const auto a = carta(4, 0);
    Mesa m({a, carta(5, 5)});
    m.op().cantos = true;
    m.op().desmarca = false;
    m.clica(bolas(a, "B1 B5 O1 O5"));
    EXPECT_EQ(m.ganhadores(), QStringList{"4;Cantos;4"});
    // Clicking an already drawn ball withdraws it, and `retirada` reports that.
    const auto r = m.clica({bola(a, "O5")}); // the same ball again takes it back
    EXPECT_TRUE(r.retirada);
    EXPECT_TRUE(m.s.ganhadores().empty());
    // With O5 withdrawn the win disappears and the card is back to one ball short.
    EXPECT_EQ(m.memo(), QStringList{"1 Cantos faltando 1 pedra."});
    // Drawing O5 again restores the same winner row.
    m.clica({bola(a, "O5")});
    EXPECT_EQ(m.ganhadores(), QStringList{"4;Cantos;4"});
}

TEST(Patterns, PartialReportListsEveryCardAndEveryNearMiss)
{
    const auto a = carta(1, 0), b = carta(2, 5);
    Mesa m({a, b});
    qualquerLinha(m.op());
    m.op().desmarca = false;
    m.clica(bolas(a, "B1 I1 N1 G1 O1 B2 I2 N2"));
    ASSERT_TRUE(m.s.relatorioParcial());
    std::vector<QString> got;
    for (const auto& r : m.s.tabelaPar())
        got.push_back(QStringLiteral("%1;%2;%3;%4;%5")
                          .arg(r.tipo, r.cartela)
                          .arg(r.pedras)
                          .arg(r.acertos)
                          .arg(r.falta));
    // The full-card near miss lists card 1's undrawn numbers in card order, each followed by one
    // blank.
    const QString missingA = [&] {
        QString s;
        for (int x : bolas(a, "B3 B4 B5 I3 I4 I5 N4 N5 G2 G3 G4 G5 O2 O3 O4 O5"))
            s += QString::number(x) + " ";
        return s;
    }();
    QString missingB;
    for (int x : b.numeros)
        missingB += QString::number(x) + " ";
    // "*** Horizontal" sorts before "**** Cartela cheia" (a blank before "*").
    EXPECT_EQ(got,
              (std::vector<QString>{
                  "*** Horizontal;00001;0;5;* Bateu *",
                  QStringLiteral("*** Horizontal;00001;2;3;%1  %2  ").arg(bola(a, "G2")).arg(bola(a, "O2")),
                  "**** Cartela cheia;00001;16;8;" + missingA, "**** Cartela cheia;00002;24;0;" + missingB}));

    // The report's table reaches "parcial.cds" as the report shows it.
    ASSERT_TRUE(m.s.gravaTabelas().ok);
    // Written tables reach "parcial.cds" with the same four rows in the same order.
    auto f = store::WorkFile::open(m.folder.file(store::schemas::Parcial));
    ASSERT_TRUE(f);
    const auto rows = f->readAll();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at(f->fieldIndex("Falta")).toString(), "* Bateu *");
    EXPECT_EQ(rows[3].at(f->fieldIndex("Tipo")).toString(), "**** Cartela cheia");
}
