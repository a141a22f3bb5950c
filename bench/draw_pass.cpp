// The evaluation pass after each ball over 99 999 competing cards with every pattern option in
// play, against a reference pass written the plain way (each 60-character entry cut into
// numbers with string conversions, each cell of each pattern examined in turn, every text
// built), on the same cards and balls in the same process. Both must write the same memo.
#include "cards/CardTable.h"
#include "draw/Sorteio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace
{

// Card numbers 1 to 99999 compete, so each one's number fits the five-digit field of an entry.
constexpr int Cards = 99999;
constexpr int Balls = 40;
// Balls before the 25th are drawn but neither timed nor compared, so 40 - 25 + 1 = 16 passes are
// measured.
constexpr int FirstTimed = 25;

// A plausible card: distinct numbers per column from a fixed generator.
QByteArray cardText(std::mt19937& gen)
{
    // Column c takes its numbers from c*15+1 to c*15+15, shuffled with the shared generator. Each
    // column keeps five of them, except column 2, which keeps four for the free centre. That gives
    // 24 numbers of two digits each, 48 characters in all.
    QByteArray out;
    for (int c = 0; c < 5; ++c) {
        std::vector<int> col(15);
        for (int i = 0; i < 15; ++i)
            col[i] = c * 15 + i + 1;
        std::shuffle(col.begin(), col.end(), gen);
        for (int i = 0; i < (c == 2 ? 4 : 5); ++i)
            out += QByteArray::number(col[i] + 100).mid(1);
    }
    return out;
}

// Zero-pads v to one digit fewer than base has: fixo(7, 1000) gives "1007".mid(1) = "007", and
// fixo(42, 100) gives "42".
QString fixo(int v, int base)
{
    return QString::number(v + base).mid(1);
}

// ---------------------------------------------------------------------------------------------
// The reference pass.

struct RefPadrao {
    QString memo, tipo, grupo;
    // Built by ref() from cell names such as "B1"; the positions index nums[1..24] in passo().
    std::vector<int> celulas; // positions 1..24 in the order they are examined
};

int posDe(const QString& cell)
{
    // The column is the letter's index in "BINGO" and the row is the digits after it;
    // draw::posicao turns the pair into the position.
    const int col = QStringLiteral("BINGO").indexOf(cell.at(0));
    return draw::posicao(col, cell.mid(1).toInt());
}

RefPadrao ref(const char* memo, const char* tipo, const char* grupo, const char* cells)
{
    // The cell list is split on single spaces, so the names must be separated by exactly one
    // space.
    RefPadrao p{QString::fromUtf8(memo), QString::fromUtf8(tipo), QString::fromUtf8(grupo), {}};
    for (const QString& c : QString::fromLatin1(cells).split(' '))
        p.celulas.push_back(posDe(c));
    return p;
}

struct RefParRow {
    QString tipo, cartela;
    // pedras is the number of cells still missing. acertos is the number of cells hit, or 0 for
    // the custom pattern. decres is 12 minus pedras, which orders the rows later.
    int lote, lan, pedras, acertos;
    QString falta;
    int decres;
};

struct RefSorteioRow {
    QString cartela;
    int pedras, decres, lote, lan;
    QString faltaPedra;
};

class Referencia
{
public:
    QStringList entries;
    // Indexed by ball number 1..75; index 0 is never set. main marks every ball here, timed or
    // not.
    bool drawn[76] = {};
    // Already counts the current ball when passo() runs, because main increments it before the
    // call.
    int qtd = 0;
    // Must equal o.nBateCom in main for the two memos to agree.
    int nBateCom = 20;
    QString nomePer = QStringLiteral("Cantos Meus");
    std::vector<int> celulasPer = {1, 5, 20, 24};
    QSet<QString> winners;
    // Kept across passes: once any card has been full, every later pass reprints the full-card
    // lines.
    bool houveCheia = false;

    std::vector<RefPadrao> padroes;
    // Patterns 0-9 are the five columns and five lines; 15 and 16 are the two diagonals. These are
    // the lines counted for "2 Li/Co/Di".
    std::vector<std::vector<int>> duasLinhas;

    Referencia()
    {
        padroes = {
            ref(" BATEU COLUNA B", "Coluna B", "*** Vertical", "B1 B2 B3 B4 B5"),
            ref(" BATEU COLUNA I", "Coluna I", "*** Vertical", "I1 I2 I3 I4 I5"),
            ref(" BATEU COLUNA N", "Coluna N", "*** Vertical", "N1 N2 N4 N5"),
            ref(" BATEU COLUNA G", "Coluna G", "*** Vertical", "G1 G2 G3 G4 G5"),
            ref(" BATEU COLUNA O", "Coluna O", "*** Vertical", "O1 O2 O3 O4 O5"),
            ref(" BATEU LINHA 1", "Linha 1", "*** Horizontal", "B1 I1 N1 G1 O1"),
            ref(" BATEU LINHA 2", "Linha 2", "*** Horizontal", "B2 I2 N2 G2 O2"),
            ref(" BATEU LINHA 3", "Linha 3", "*** Horizontal", "B3 I3 G3 O3"),
            ref(" BATEU LINHA 4", "Linha 4", "*** Horizontal", "B4 I4 N4 G4 O4"),
            ref(" BATEU LINHA 5", "Linha 5", "*** Horizontal", "B5 I5 N5 G5 O5"),
            ref(" BATEU TÊ", "Tê", "*** Tê", "B1 I1 N1 N2 N4 N5 G1 O1"),
            ref(" BATEU CRUZ", "Cruz", "*** Cruz", "B3 I3 N1 N2 N4 N5 G3 O3"),
            ref(" BATEU XIS", "Xis", "*** Xis", "B1 B5 I2 I4 G2 G4 O1 O5"),
            ref(" BATEU JANELAO", "Janelão", "*** Janelão",
                "B1 B2 B3 B4 B5 I1 I5 N1 N5 G1 G5 O1 O2 O3 O4 O5"),
            ref(" BATEU ARANHA", "Aranha", "*** Aranha", "B1 B5 I2 I3 I4 N2 N4 G2 G4 G3 O1 O5"),
            ref(" BATEU DIAGONAL", "Diagonal", "*** Diagonal", "B1 I2 G4 O5"),
            ref(" BATEU DIAGONAL", "Diagonal", "*** Diagonal", "B5 I4 G2 O1"),
            ref(" BATEU JANELINHA", "Janelinha", "*** Janelinha", "I2 I3 I4 N2 N4 G2 G3 G4"),
            ref(" BATEU BIN", "BIN", "*** Bin", "B1 B2 B3 B4 B5 I1 I2 I3 I4 I5 N1 N2 N4 N5"),
            ref(" BATEU U", "U", "*** U", "B1 B2 B3 B4 B5 I5 N5 G5 O1 O2 O3 O4 O5"),
            ref(" BATEU PORTA", "Porta", "*** Porta", "I1 I2 I3 I4 I5 N1 N2 N4 N5 G1 G2 G3 G4 G5"),
            ref(" BATEU ELE", "Ele", "*** Ele", "B1 B2 B3 B4 B5 I5 N5 G5 O5"),
            ref(" BATEU CANTOS", "Cantos", "*** Cantos", "B1 B5 O1 O5"),
        };
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16})
            duasLinhas.push_back(padroes[i].celulas);
    }

    void anota(int numero, const QString& tipo) { winners.insert(QString::number(numero) + '|' + tipo); }

    QStringList passo()
    {
        QStringList memo;
        // cheia[m] counts the cards missing exactly m numbers, for m from 0 to 5.
        int cheia[6] = {};
        // Keyed by group label. value() of a label that is absent gives an all-zero array, so a
        // group no card came near prints nothing.
        QHash<QString, std::array<int, 3>> conta;
        std::vector<RefParRow> par;
        std::vector<RefSorteioRow> sorteio;
        for (const QString& e : entries) {
            int nums[25];
            // An entry is 48 characters of numbers, then the 5-digit card number, the 4-digit lot
            // and the 3-digit sequence: 60 characters in all.
            for (int k = 1; k <= 24; ++k)
                nums[k] = e.mid(2 * k - 2, 2).toInt();
            const int numero = e.mid(48, 5).toInt();
            const int lote = e.mid(53, 4).toInt();
            const int lan = e.mid(57, 3).toInt();
            const QString cartela = e.mid(48, 5);
            // Cards without a lot (lote 0) get no " Lote: Seq:" suffix on their memo lines.
            const QString sufixo =
                lote > 0 ? " Lote:" + QString::number(lote) + " Seq:" + QString::number(lan) : QString();

            // Full card.
            int falta = 24, ultima = 0;
            QString faltaTexto;
            for (int k = 1; k <= 24; ++k) {
                if (drawn[nums[k]])
                    --falta;
                else {
                    faltaTexto += QString::number(nums[k]) + " ";
                    // When falta ends at 1, ultima is the single undrawn number, which is shown in
                    // the "Armada na pedra" detail.
                    ultima = nums[k];
                }
            }
            if (falta <= 5) {
                ++cheia[falta];
                // Sorted later by decres = 12 - falta, so cards missing 5 come first and full
                // cards come last.
                sorteio.push_back(
                    {cartela, falta, 12 - falta, lote, lan, falta == 1 ? fixo(ultima, 100) : QString()});
            }
            if (falta == 0) {
                houveCheia = true;
                anota(numero, "Cheia");
            }

            // Patterns, in the order of the checks.
            if (qtd + 1 >= nBateCom) {
                int tem = 0;
                for (int k = 1; k <= 24; ++k)
                    if (drawn[nums[k]]) ++tem;
                const int f = std::max(0, nBateCom - tem);
                if (f <= 2) ++conta["Pedras"][f];
                if (f == 0) {
                    memo << "CARTELA " + QString::number(numero) + " BATEU PEDRAS" + sufixo;
                    anota(numero, "Pedras");
                }
            }
            auto confere = [&](const QString& memoTexto, const QString& tipo, const QString& grupo,
                               const std::vector<int>& cells, bool acertos) {
                // f counts the pattern's undrawn cells, and texto lists their numbers, each
                // followed by two spaces.
                int f = int(cells.size());
                QString texto;
                for (int pos : cells) {
                    if (drawn[nums[pos]])
                        --f;
                    else
                        texto += QString::number(nums[pos]) + "  ";
                }
                // Groups are shared: both diagonals add to "*** Diagonal", and the five columns
                // all add to "*** Vertical".
                if (f <= 2) ++conta[grupo][f];
                if (f == 0) {
                    memo << "CARTELA " + QString::number(numero) + memoTexto + sufixo;
                    anota(numero, tipo);
                }
                if (f <= 2)
                    par.push_back(
                        {grupo, cartela, lote, lan, f, acertos ? int(cells.size()) - f : 0, texto, 12 - f});
            };
            for (const RefPadrao& p : padroes)
                confere(p.memo, p.tipo, p.grupo, p.celulas, true);
            // The custom pattern is checked last and is recorded with acertos 0. With the name
            // "Cantos Meus", its memo line reads " BATEU CANTOS MEUS".
            confere(" BATEU " + nomePer.trimmed().toUpper(), nomePer.trimmed(), "*** " + nomePer.trimmed(),
                    celulasPer, false);
            int completas = 0;
            for (const auto& l : duasLinhas) {
                bool ok = true;
                for (int pos : l)
                    ok = ok && drawn[nums[pos]];
                // Stops at the second complete line, since two are enough to win.
                if (ok && ++completas == 2) break;
            }
            if (completas >= 2) {
                memo << "CARTELA " + QString::number(numero) + " BATEU 2 Li/Co/Di" + sufixo;
                anota(numero, "2 Li/Co/Di");
                par.push_back({"*** 2 Li/Co/Di", cartela, lote, lan, 0, 0, QString(), 12});
            }
        }
        // A stable sort keeps card order among cards with equal decres.
        std::stable_sort(sorteio.begin(), sorteio.end(),
                         [](const RefSorteioRow& a, const RefSorteioRow& b) { return a.decres < b.decres; });
        // Rows go by group label, then by numbers missing; within a tie they keep card order,
        // which fixes the order of the detail lines.
        std::stable_sort(par.begin(), par.end(), [](const RefParRow& a, const RefParRow& b) {
            if (a.tipo != b.tipo) return a.tipo < b.tipo;
            return a.pedras < b.pedras;
        });
        if (houveCheia)
            for (const auto& s : sorteio)
                if (s.pedras == 0)
                    memo << "CARTELA " + s.cartela + " BATEU CARTELA CHEIA" +
                                (s.lote > 0
                                     ? " Lote:" + QString::number(s.lote) + " Seq:" + QString::number(s.lan)
                                     : QString());

        // Cards about to win.
        auto detalhe = [](const QString& cartela, const QString& falta) {
            return "     " + cartela + " Armada na pedra " + falta;
        };
        // Near-full counts print only in a pass where no card is full. The one-missing detail uses
        // only rows whose faltaPedra is set, which are the falta == 1 rows.
        if (cheia[0] == 0) {
            if (cheia[1] > 0) {
                memo << QString::number(cheia[1]) + " cartela(s) faltando 1 pedra.";
                for (const auto& s : sorteio)
                    if (!s.faltaPedra.isEmpty()) memo << detalhe(s.cartela, s.faltaPedra);
            }
            for (int m = 2; m <= 5; ++m)
                if (cheia[m] > 0)
                    memo << QString::number(cheia[m]) + " cartela(s) faltando " + QString::number(m) +
                                " pedras.";
        }
        const std::vector<std::array<QString, 3>> grupos = {
            {"*** Vertical", " coluna(s) faltando 1 pedra.", " coluna(s) faltando 2 pedras."},
            {"*** Horizontal", " linha(s) faltando 1 pedra.", " linha(s) faltando 2 pedras."},
            {"*** Tê", " Te(es) faltando 1 pedra.", " Te(es) faltando 2 pedras."},
            {"*** Janelão", " Janelão(ões) faltando 1 pedra.", " Janelão(ões) faltando 2 pedras."},
            {"*** Cruz", " Cruz(es) faltando 1 pedra.", " Cruz(es) faltando 2 pedras."},
            {"*** Xis", " Xis(es) faltando 1 pedra.", " Xis(es) faltando 2 pedras."},
            {"*** Diagonal", " Diagonal(is) faltando 1 pedra.", " Diagonal(is) faltando 2 pedras."},
            {"*** Aranha", " Aranha(s) faltando 1 pedra.", " Aranha(s) faltando 2 pedras."},
            {"*** Janelinha", " Janelinha(s) faltando 1 pedra.", "  Janelinha(s) faltando 2 pedras."},
            {"*** Bin", " Bin(s) faltando 1 pedra.", "  Bin(s) faltando 2 pedras."},
            {"*** U", " U(s) faltando 1 pedra.", " U(s) faltando 2 pedras."},
            {"*** Porta", " Porta(s) faltando 1 pedra.", " Porta(s) faltando 2 pedras."},
            {"*** Ele", " Ele(s) faltando 1 pedra.", " Ele(s) faltando 2 pedras."},
            {"*** Cantos", " Cantos(s) faltando 1 pedra.", " Cantos(s) faltando 2 pedras."},
        };
        auto grupo = [&](const QString& label, const QString& um, const QString& dois) {
            const auto c = conta.value(label);
            // A group that some card completed in this pass prints no near-win lines.
            if (c[0] != 0) return;
            if (c[1] > 0) {
                memo << QString::number(c[1]) + um;
                for (const auto& r : par)
                    if (r.pedras == 1 && r.tipo == label) memo << detalhe(r.cartela, r.falta);
            }
            if (c[2] > 0) memo << QString::number(c[2]) + dois;
        };
        for (const auto& g : grupos)
            grupo(g[0], g[1], g[2]);
        grupo("*** " + nomePer.trimmed(), " " + nomePer.trimmed() + " faltando 1 pedra.",
              " " + nomePer + " faltando 2 pedras.");
        // p[1] counts cards with nBateCom - 1 drawn numbers, 19 here, and p[2] counts those with
        // 18. None of this prints once any card reaches 20.
        const auto p = conta.value("Pedras");
        if (p[0] == 0) {
            if (p[1] > 0)
                memo << QString::number(p[1]) + " cartelas com " + QString::number(nBateCom - 1) + " pedras.";
            if (p[2] > 0)
                memo << QString::number(p[2]) + " cartelas com " + QString::number(nBateCom - 2) + " pedras.";
        }
        return memo;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --sem-referencia: the engine alone (for a profiler).
    const bool semReferencia = app.arguments().contains(QStringLiteral("--sem-referencia"));

    // The cards: the built-in set and a generated complement up to 99 999.
    cards::CardTable table;
    table.loadBuiltin();
    // Fixed seeds give the same complement cards and the same balls on every run, so timings stay
    // comparable.
    std::mt19937 gen(2026);
    for (int n = 1; n <= Cards; ++n)
        if (!table.exists(n)) table.setRecord(n, cardText(gen));
    std::vector<draw::Cartela> cartelas;
    QStringList entries;
    for (int n = 1; n <= Cards; ++n) {
        // Only multiples of 7 get a lot. For example, n = 20006 gives lote 20006 % 9999 = 8 and
        // lan 20006 % 999 = 26, so its entry ends in "20006" "0008" "026".
        const int lote = n % 7 == 0 ? n % 9999 : 0;
        const int lan = lote ? n % 999 : 0;
        const QByteArray e = table.record(n) + fixo(n, 100000).toLatin1() + fixo(lote, 10000).toLatin1() +
                             fixo(lan, 1000).toLatin1();
        draw::Cartela c;
        // The engine and the reference read the same 60-character entry; any entry the engine
        // rejects ends the run with status 1.
        if (!draw::Cartela::deEntrada(e, &c)) {
            std::fprintf(stderr, "card %d has no valid entry\n", n);
            return 1;
        }
        cartelas.push_back(c);
        entries << QString::fromLatin1(e);
    }

    // Forty balls in a fixed order.
    std::vector<int> balls(75);
    for (int i = 0; i < 75; ++i)
        balls[i] = i + 1;
    // Only the first 40 balls of the shuffled 75 are drawn.
    std::shuffle(balls.begin(), balls.end(), std::mt19937(40));
    balls.resize(Balls);

    // The engine, every pattern option in play.
    draw::Sorteio s;
    s.defineConcorrentes(cartelas);
    s.inicia({});
    draw::Opcoes o;
    // These options mirror the reference: every line and column, all fixed patterns, 20 numbers to
    // win, and near-win lines.
    o.linha = o.coluna = true;
    o.escolhaLinha = o.escolhaColuna = draw::Escolha::Qualquer;
    o.linhas.fill(true);
    o.colunas.fill(true);
    o.te = o.cruz = o.xis = o.janelao = o.janelinha = o.aranha = o.diagonal = o.bin = o.porta = o.ele = o.u =
        o.cantos = o.duasLCD = true;
    o.bateCom = true;
    o.nBateCom = 20;
    o.personalizado = true;
    o.padrao.nome = QStringLiteral("Cantos Meus");
    // Cells 1, 5, 20 and 24 go in as indices 0, 4, 19 and 23, matching the reference's celulasPer.
    for (int k : {1, 5, 20, 24})
        o.padrao.celulas[k - 1] = true;
    o.armadas = true;
    o.desmarca = false;
    o.apresentarGanhadoras = false;
    s.defineOpcoes(o);

    Referencia r;
    r.entries = entries;

    qint64 engineNs = 0, referenceNs = 0;
    int mismatches = 0;
    qint64 lines = 0;
    for (int i = 0; i < Balls; ++i) {
        const int b = balls[i];
        QElapsedTimer t;
        t.start();
        // The engine's time covers both the ball's pass and building the screen's memo text.
        s.clicaPedra(b);
        const QString memoText = s.memoTexto(); // what the screen shows
        const qint64 e = t.nsecsElapsed();
        // The reference's state is updated for every ball, so its drawn set matches the engine's
        // before the first timed pass.
        r.drawn[b] = true;
        ++r.qtd;
        // A full card stays full, so the reference needs no pass before the timed ones.
        if (i + 1 < FirstTimed) continue;
        engineNs += e;
        // With --sem-referencia nothing is compared: mismatches and lines stay 0, and the speedup
        // prints as 0.
        if (semReferencia) continue;
        t.restart();
        const QStringList expected = r.passo();
        referenceNs += t.nsecsElapsed();
        const QStringList got = s.memo();
        lines += got.size();
        // Besides the lines themselves, the screen text must hold exactly one newline per expected
        // line.
        if (got != expected || memoText.count(QLatin1Char('\n')) != expected.size()) {
            ++mismatches;
            std::printf("ball %d (%d): memo differs (%lld engine lines, %lld reference lines)\n", i + 1, b,
                        qint64(got.size()), qint64(expected.size()));
            // value() gives an empty string past either end, so a list that is only longer still
            // shows its first extra line.
            for (int j = 0; j < std::max(got.size(), expected.size()); ++j)
                if (got.value(j) != expected.value(j)) {
                    std::printf("  first difference at line %d:\n    engine:    %s\n    reference: %s\n", j,
                                qPrintable(got.value(j)), qPrintable(expected.value(j)));
                    break;
                }
        }
    }
    // 40 - 25 + 1 = 16 passes, over which the mean times are taken.
    const int passes = Balls - FirstTimed + 1;
    std::printf("cards: %d, timed passes: %d (balls %d-%d), memo lines: %lld, winners: %zu\n", Cards, passes,
                FirstTimed, Balls, lines, s.ganhadoresNaOrdem().size());
    std::printf("engine pass: %.2f ms, reference pass: %.2f ms (means)\n", engineNs / 1e6 / passes,
                referenceNs / 1e6 / passes);
    std::printf("identical memo lines: %s\n", mismatches == 0 ? "yes" : "NO");
    std::printf("speedup vs reference: %.1f\n", double(referenceNs) / double(engineNs));
    // Exits with 1 when any timed ball's memo differed.
    return mismatches == 0 ? 0 : 1;
}
