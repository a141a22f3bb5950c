#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace cards
{
class CardTable;
}

namespace draw
{

// How a number cell of a card looks on screen: empty or not drawn (navy on light grey), drawn
// (red on black), the last ball drawn (white on purple).
enum class AparenciaCelula { NaoSorteada, Sorteada, Ultima };

struct CelulaVista {
    QString texto;
    AparenciaCelula aparencia = AparenciaCelula::NaoSorteada;
};
using CartelaVista = std::array<CelulaVista, 24>;

// The 24 cells of a card record with the drawn balls marked. drawn[b] for balls 1..75; last is
// the last ball drawn (0 when none).
CartelaVista vistaDaCartela(const QByteArray& record, const std::array<bool, 76>& drawn, int last);

// The check of one card number typed (or scanned) in the card check window.
struct Conferencia {
    QString veredito;      // "Cartela validada", "Cartela NÃO validada" or "Cartela não encontrada"
    CartelaVista celulas;  // empty texts when the card does not exist
    bool validada = false; // the card exists and was validated
};

// ENTER in the card box: nothing (nullopt) when the text is not a whole number from 1 to 99999;
// otherwise the verdict and the cells. A card whose slot of the card table is blank has no
// numbers to show: empty cells and "Cartela não encontrada". A scanned card barcode is the card
// number with leading zeros ("000037") and reads as that number.
std::optional<Conferencia> confereCartela(const QString& typed, const cards::CardTable& table,
                                          const std::function<bool(int)>& validada,
                                          const std::array<bool, 76>& drawn, int last);

// Whether "Validadas.cds" of the folder holds card n (false when the file cannot be read).
bool cartelaValidada(const QString& folder, int n);

} // namespace draw
