#pragma once

#include "draw/PadraoPersonalizado.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Where a card's 24 numbers sit on the 5 x 5 grid (columns B I N G O, row 1 on top, the free
// centre at N3) and which cells each winner type covers, for the windows that draw cards.
namespace draw::grade
{

struct Lugar {
    int coluna = 0; // 0 = B ... 4 = O
    int linha = 0;  // 0 = row 1 ... 4 = row 5
};

// Position k (1..24) on the grid.
Lugar lugar(int k);
// The position at a grid place, 0 for the free centre or outside the grid.
int posicao(int coluna, int linha);
// A cell by its name ("B1" ... "O5"): the position, 0 for "N3" or an unknown name.
int posicao(const QString& celula);

// The cells of a fixed pattern as positions, by its winner type ("Linha 1", "Coluna N", "Tê",
// "BIN", "Diag B/O", ...). Empty for a type without fixed cells.
std::vector<int> celulasDoTipo(const QString& tipo);

// The cells the winners window turns green for a row of the winners list: the pattern's cells;
// the marked cells of the custom pattern when the type is its stored name; for "Diagonal" every
// diagonal of the card that is complete with the balls drawn (both when both are). drawn[b] is
// true for a drawn ball b (1..75).
std::vector<int> celulasVerdes(const QString& tipo, const PadraoPersonalizado& personalizado,
                               const QByteArray& cardRecord, const std::array<bool, 76>& drawn);

// The fixed patterns pictured in the custom pattern window: caption and cells.
struct Figura {
    QString legenda;
    std::vector<int> celulas;
};
std::vector<Figura> figurasFixas();

} // namespace draw::grade
