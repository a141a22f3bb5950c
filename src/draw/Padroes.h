#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The winning patterns on the 5 x 5 grid of a card (GradeCartela). A card's 24 numbers sit
// column by column: B1-B5 are positions 1-5, I1-I5 6-10, N1 N2 N4 N5 11-14 (N3 is the free
// centre), G1-G5 15-19, O1-O5 20-24. A set of cells is a 24-bit mask, bit k-1 for position k.
namespace draw
{

using Mascara = std::uint32_t;
inline constexpr Mascara CartelaInteira = 0xFFFFFFu;

// Position (1..24) of cell column c (0 = B .. 4 = O), row r (1..5); 0 for the free centre.
constexpr int posicao(int c, int r)
{
    switch (c) {
    case 0:
        return r;
    case 1:
        return 5 + r;
    case 2:
        return r == 3 ? 0 : (r < 3 ? 10 + r : 9 + r);
    case 3:
        return 14 + r;
    default:
        return 19 + r;
    }
}

// Counter groups of the pattern checks (ContagemTipo), in the order the armadas lines list them.
enum class Grupo : int {
    Coluna,
    Linha,
    Te,
    Janelao,
    Cruz,
    Xis,
    Diagonal,
    Aranha,
    Janelinha,
    Bin,
    U,
    Porta,
    Ele,
    Cantos,
    Personalizado,
    Pedras,
    DuasLCD,
    Cheia,
    Quantidade
};
inline constexpr int QtdGrupos = static_cast<int>(Grupo::Quantidade);

// One ordinary pattern of the catalogue: its cells in the order they are examined (which is
// also the order of the numbers in its missing-numbers text).
struct Padrao {
    std::string_view memo; // follows "CARTELA n" in the draw memo (UTF-8)
    std::string_view tipo; // winner type noted in the winners list (UTF-8)
    Grupo grupo;
    int quantidade;                       // cells
    std::array<std::uint8_t, 16> celulas; // positions 1..24
    Mascara mascara;
};

// The catalogue entries by their place in the order of checks for one card.
enum class Indice : int {
    ColunaB,
    ColunaI,
    ColunaN,
    ColunaG,
    ColunaO,
    Linha1,
    Linha2,
    Linha3,
    Linha4,
    Linha5,
    Te,
    Cruz,
    Xis,
    Janelao,
    Aranha,
    Diagonal1,
    Diagonal2,
    Janelinha,
    Bin,
    U,
    Porta,
    Ele,
    Cantos,
    Quantidade
};
inline constexpr int QtdPadroes = static_cast<int>(Indice::Quantidade);

const Padrao& padrao(Indice i);
inline const Padrao& padrao(int i)
{
    return padrao(static_cast<Indice>(i));
}

// The 12 lines of "2 Li/Co/Di" in the order they are examined.
const std::array<Mascara, 12>& linhasDuasLCD();

// "*** Vertical", "*** Horizontal", ... ("" for Personalizado, whose label carries its name).
std::string_view rotuloGrupo(Grupo g);

} // namespace draw
