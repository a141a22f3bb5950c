/*
 * Converts between card positions 1..24 and places on the 5 x 5 grid, and keeps a table from
 * winner type to the positions it covers. lugar and both posicao overloads use position order (B,
 * I, then N without its centre, G, O) with 0-based rows. The table is built from those conversions
 * on first use and is then only read. celulasVerdes tries the table, then the two diagonals
 * checked against the balls drawn, then the custom pattern.
 */
#include "draw/GradeCelulas.h"

#include "cards/CardRecord.h"

#include <QHash>

namespace draw::grade
{

Lugar lugar(int k)
{
    // A position outside 1..24 gives the default place, column 0 and row 0.
    if (k < 1 || k > 24) return {};
    if (k <= 10) return {(k - 1) / 5, (k - 1) % 5};
    if (k <= 14) {
        // Column N has only four positions, so from r = 2 on the row skips the centre: k = 13
        // gives r = 2 and row 3, that is N4.
        const int r = k - 11; // N1 N2 N4 N5
        return {2, r < 2 ? r : r + 1};
    }
    // G and O start at position 15: k = 20 gives column 3 + 5/5 = 4 and row 0, that is O1.
    return {3 + (k - 15) / 5, (k - 15) % 5};
}

int posicao(int coluna, int linha)
{
    if (coluna < 0 || coluna > 4 || linha < 0 || linha > 4) return 0;
    if (coluna < 2) return coluna * 5 + linha + 1;
    // The centre row (index 2) of N has no position, and the rows below it step back one: (2, 3)
    // gives 11 + 2 = 13.
    if (coluna == 2) return linha == 2 ? 0 : 11 + (linha < 2 ? linha : linha - 1);
    return 15 + (coluna - 3) * 5 + linha;
}

int posicao(const QString& celula)
{
    static const QString letras = QStringLiteral("BINGO");
    if (celula.size() != 2) return 0;
    // The letter is matched in either case and the digit becomes a 0-based row, so "g4" is (3, 3),
    // position 18. A non-digit gives -2 and the digit 0 gives -1, and posicao turns both into 0.
    const int c = letras.indexOf(celula.at(0).toUpper());
    const int r = celula.at(1).digitValue() - 1;
    return c < 0 ? 0 : posicao(c, r);
}

namespace
{

// Names that give 0, such as N3, are dropped from the list.
std::vector<int> cells(const char* names)
{
    std::vector<int> out;
    for (const QString& n : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts)) {
        const int p = posicao(n);
        if (p) out.push_back(p);
    }
    return out;
}

const QHash<QString, std::vector<int>>& catalogo()
{
    // Each of the five passes adds column i (rows varying) and line i + 1 (columns varying). The 0
    // that posicao gives for the centre leaves Coluna N and Linha 3 with four cells.
    static const QHash<QString, std::vector<int>> c = [] {
        QHash<QString, std::vector<int>> m;
        const QString cols = QStringLiteral("BINGO");
        for (int i = 0; i < 5; ++i) {
            std::vector<int> col, lin;
            for (int r = 0; r < 5; ++r) {
                if (int p = posicao(i, r)) col.push_back(p);
                if (int p = posicao(r, i)) lin.push_back(p);
            }
            m.insert(QStringLiteral("Coluna ") + cols.at(i), col);
            m.insert(QStringLiteral("Linha %1").arg(i + 1), lin);
        }
        m.insert(QStringLiteral("Tê"), cells("B1 I1 N1 N2 N4 N5 G1 O1"));
        m.insert(QStringLiteral("Cruz"), cells("B3 I3 N1 N2 N4 N5 G3 O3"));
        m.insert(QStringLiteral("Xis"), cells("B1 B5 I2 I4 G2 G4 O1 O5"));
        m.insert(QStringLiteral("Janelão"), cells("B1 B2 B3 B4 B5 I1 I5 N1 N5 G1 G5 O1 O2 O3 O4 O5"));
        m.insert(QStringLiteral("Aranha"), cells("B1 B5 I2 I3 I4 N2 N4 G2 G4 G3 O1 O5"));
        m.insert(QStringLiteral("Janelinha"), cells("I2 I3 I4 N2 N4 G2 G3 G4"));
        m.insert(QStringLiteral("BIN"), cells("B1 B2 B3 B4 B5 I1 I2 I3 I4 I5 N1 N2 N4 N5"));
        m.insert(QStringLiteral("U"), cells("B1 B2 B3 B4 B5 I5 N5 G5 O1 O2 O3 O4 O5"));
        m.insert(QStringLiteral("Porta"), cells("I1 I2 I3 I4 I5 N1 N2 N4 N5 G1 G2 G3 G4 G5"));
        m.insert(QStringLiteral("Ele"), cells("B1 B2 B3 B4 B5 I5 N5 G5 O5"));
        m.insert(QStringLiteral("Cantos"), cells("B1 B5 O1 O5"));
        m.insert(QStringLiteral("Diag B/O"), cells("B1 I2 G4 O5"));
        m.insert(QStringLiteral("Diag O/B"), cells("B5 I4 G2 O1"));
        return m;
    }();
    return c;
}

// A number outside 1..75 counts as not drawn, which also keeps the index into drawn in range.
bool completa(const std::vector<int>& cs, const QByteArray& record, const std::array<bool, 76>& drawn)
{
    for (int k : cs) {
        const int b = cards::numberValue(record, k);
        if (b < 1 || b > 75 || !drawn[size_t(b)]) return false;
    }
    return true;
}

} // namespace

std::vector<int> celulasDoTipo(const QString& tipo)
{
    return catalogo().value(tipo);
}

std::vector<int> celulasVerdes(const QString& tipo, const PadraoPersonalizado& personalizado,
                               const QByteArray& cardRecord, const std::array<bool, 76>& drawn)
{
    // The table is tried first, so a custom pattern named like a table type gets the table's
    // cells.
    if (catalogo().contains(tipo)) return catalogo().value(tipo);
    if (tipo == QLatin1String("Diagonal")) {
        // Each complete diagonal adds its four cells: both complete give eight positions and
        // neither gives an empty list.
        std::vector<int> out;
        for (const char* d : {"Diag B/O", "Diag O/B"}) {
            const std::vector<int>& cs = catalogo().value(QLatin1String(d));
            if (completa(cs, cardRecord, drawn)) out.insert(out.end(), cs.begin(), cs.end());
        }
        return out;
    }
    // The winner type is the stored name without its surrounding blanks.
    if (!tipo.isEmpty() && (tipo == personalizado.nome || tipo == personalizado.tipo())) {
        std::vector<int> out;
        for (int k = 1; k <= 24; ++k)
            if (personalizado.celulas[size_t(k - 1)]) out.push_back(k);
        return out;
    }
    return {};
}

std::vector<Figura> figurasFixas()
{
    // Captions differ from the table's keys, and "Linha", "Coluna" and "Diagonal" picture only
    // Linha 1, Coluna B and the O/B diagonal.
    return {{QStringLiteral("Linha"), celulasDoTipo(QStringLiteral("Linha 1"))},
            {QStringLiteral("Coluna"), celulasDoTipo(QStringLiteral("Coluna B"))},
            {QStringLiteral("TÊ"), celulasDoTipo(QStringLiteral("Tê"))},
            {QStringLiteral("Cantos"), celulasDoTipo(QStringLiteral("Cantos"))},
            {QStringLiteral("Xis"), celulasDoTipo(QStringLiteral("Xis"))},
            {QStringLiteral("Cruz"), celulasDoTipo(QStringLiteral("Cruz"))},
            {QStringLiteral("Janelinha"), celulasDoTipo(QStringLiteral("Janelinha"))},
            {QStringLiteral("Janelão"), celulasDoTipo(QStringLiteral("Janelão"))},
            {QStringLiteral("Porta"), celulasDoTipo(QStringLiteral("Porta"))},
            {QStringLiteral("Ele"), celulasDoTipo(QStringLiteral("Ele"))},
            {QStringLiteral("U"), celulasDoTipo(QStringLiteral("U"))},
            {QStringLiteral("Bin"), celulasDoTipo(QStringLiteral("BIN"))},
            {QStringLiteral("Diagonal"), celulasDoTipo(QStringLiteral("Diag O/B"))},
            {QStringLiteral("Aranha"), celulasDoTipo(QStringLiteral("Aranha"))}};
}

} // namespace draw::grade
