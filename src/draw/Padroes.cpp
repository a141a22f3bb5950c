/*
 * Builds on first use the fixed catalogue of ordinary winning patterns, each with its cells in
 * check order and its 24-bit mask, and serves it by Indice. The array's order must match the
 * Indice enumeration, because padrao indexes it by that value. The "2 Li/Co/Di" lines reuse the
 * masks of the column, line and diagonal entries. rotuloGrupo gives the heading of each counter
 * group.
 */
#include "draw/Padroes.h"

#include <initializer_list>

namespace draw
{

namespace
{

// These helpers take a 1-based row and go through posicao: N(2) is 12 and N(4) is 13. N(3) would
// be 0, and no entry uses it.
constexpr int B(int r)
{
    return posicao(0, r);
}
constexpr int I(int r)
{
    return posicao(1, r);
}
constexpr int N(int r)
{
    return posicao(2, r);
}
constexpr int G(int r)
{
    return posicao(3, r);
}
constexpr int O(int r)
{
    return posicao(4, r);
}

Padrao faz(std::string_view memo, std::string_view tipo, Grupo g, std::initializer_list<int> cells)
{
    // Each cell is stored in order and sets bit c - 1, so Cantos {1, 5, 20, 24} sets bits 0, 4, 19
    // and 23. celulas holds 16 cells, the count of Janelão, the largest entry.
    Padrao p{memo, tipo, g, 0, {}, 0};
    for (int c : cells) {
        p.celulas[p.quantidade++] = static_cast<std::uint8_t>(c);
        p.mascara |= Mascara(1) << (c - 1);
    }
    return p;
}

const std::array<Padrao, QtdPadroes>& catalogo()
{
    // Entries follow Indice order. The two diagonals share memo and type and differ only in their
    // cells. Coluna N and Linha 3 list four cells, leaving out the free centre.
    static const std::array<Padrao, QtdPadroes> c = {
        faz(" BATEU COLUNA B", "Coluna B", Grupo::Coluna, {B(1), B(2), B(3), B(4), B(5)}),
        faz(" BATEU COLUNA I", "Coluna I", Grupo::Coluna, {I(1), I(2), I(3), I(4), I(5)}),
        faz(" BATEU COLUNA N", "Coluna N", Grupo::Coluna, {N(1), N(2), N(4), N(5)}),
        faz(" BATEU COLUNA G", "Coluna G", Grupo::Coluna, {G(1), G(2), G(3), G(4), G(5)}),
        faz(" BATEU COLUNA O", "Coluna O", Grupo::Coluna, {O(1), O(2), O(3), O(4), O(5)}),
        faz(" BATEU LINHA 1", "Linha 1", Grupo::Linha, {B(1), I(1), N(1), G(1), O(1)}),
        faz(" BATEU LINHA 2", "Linha 2", Grupo::Linha, {B(2), I(2), N(2), G(2), O(2)}),
        faz(" BATEU LINHA 3", "Linha 3", Grupo::Linha, {B(3), I(3), G(3), O(3)}),
        faz(" BATEU LINHA 4", "Linha 4", Grupo::Linha, {B(4), I(4), N(4), G(4), O(4)}),
        faz(" BATEU LINHA 5", "Linha 5", Grupo::Linha, {B(5), I(5), N(5), G(5), O(5)}),
        faz(" BATEU TÊ", "Tê", Grupo::Te, {B(1), I(1), N(1), N(2), N(4), N(5), G(1), O(1)}),
        faz(" BATEU CRUZ", "Cruz", Grupo::Cruz, {B(3), I(3), N(1), N(2), N(4), N(5), G(3), O(3)}),
        faz(" BATEU XIS", "Xis", Grupo::Xis, {B(1), B(5), I(2), I(4), G(2), G(4), O(1), O(5)}),
        faz(" BATEU JANELAO", "Janelão", Grupo::Janelao,
            {B(1), B(2), B(3), B(4), B(5), I(1), I(5), N(1), N(5), G(1), G(5), O(1), O(2), O(3), O(4), O(5)}),
        faz(" BATEU ARANHA", "Aranha", Grupo::Aranha,
            {B(1), B(5), I(2), I(3), I(4), N(2), N(4), G(2), G(4), G(3), O(1), O(5)}),
        faz(" BATEU DIAGONAL", "Diagonal", Grupo::Diagonal, {B(1), I(2), G(4), O(5)}),
        faz(" BATEU DIAGONAL", "Diagonal", Grupo::Diagonal, {B(5), I(4), G(2), O(1)}),
        faz(" BATEU JANELINHA", "Janelinha", Grupo::Janelinha,
            {I(2), I(3), I(4), N(2), N(4), G(2), G(3), G(4)}),
        faz(" BATEU BIN", "BIN", Grupo::Bin,
            {B(1), B(2), B(3), B(4), B(5), I(1), I(2), I(3), I(4), I(5), N(1), N(2), N(4), N(5)}),
        faz(" BATEU U", "U", Grupo::U,
            {B(1), B(2), B(3), B(4), B(5), I(5), N(5), G(5), O(1), O(2), O(3), O(4), O(5)}),
        faz(" BATEU PORTA", "Porta", Grupo::Porta,
            {I(1), I(2), I(3), I(4), I(5), N(1), N(2), N(4), N(5), G(1), G(2), G(3), G(4), G(5)}),
        faz(" BATEU ELE", "Ele", Grupo::Ele, {B(1), B(2), B(3), B(4), B(5), I(5), N(5), G(5), O(5)}),
        faz(" BATEU CANTOS", "Cantos", Grupo::Cantos, {B(1), B(5), O(1), O(5)}),
    };
    return c;
}

} // namespace

const Padrao& padrao(Indice i)
{
    // i must be a catalogue index, below Indice::Quantidade.
    return catalogo()[static_cast<int>(i)];
}

const std::array<Mascara, 12>& linhasDuasLCD()
{
    // Built once, in this order: the five columns, the five lines, then the two diagonals, each
    // taken as its catalogue mask.
    static const std::array<Mascara, 12> l = [] {
        std::array<Mascara, 12> a{};
        const Indice order[12] = {Indice::ColunaB, Indice::ColunaI, Indice::ColunaN,   Indice::ColunaG,
                                  Indice::ColunaO, Indice::Linha1,  Indice::Linha2,    Indice::Linha3,
                                  Indice::Linha4,  Indice::Linha5,  Indice::Diagonal1, Indice::Diagonal2};
        for (int i = 0; i < 12; ++i)
            a[i] = padrao(order[i]).mascara;
        return a;
    }();
    return l;
}

std::string_view rotuloGrupo(Grupo g)
{
    // Cheia's label carries four stars, the others three.
    switch (g) {
    case Grupo::Coluna:
        return "*** Vertical";
    case Grupo::Linha:
        return "*** Horizontal";
    case Grupo::Te:
        return "*** Tê";
    case Grupo::Janelao:
        return "*** Janelão";
    case Grupo::Cruz:
        return "*** Cruz";
    case Grupo::Xis:
        return "*** Xis";
    case Grupo::Diagonal:
        return "*** Diagonal";
    case Grupo::Aranha:
        return "*** Aranha";
    case Grupo::Janelinha:
        return "*** Janelinha";
    case Grupo::Bin:
        return "*** Bin";
    case Grupo::U:
        return "*** U";
    case Grupo::Porta:
        return "*** Porta";
    case Grupo::Ele:
        return "*** Ele";
    case Grupo::Cantos:
        return "*** Cantos";
    case Grupo::DuasLCD:
        return "*** 2 Li/Co/Di";
    case Grupo::Cheia:
        return "**** Cartela cheia";
    // Personalizado, Pedras and Quantidade land here and get the empty label.
    default:
        return "";
    }
}

} // namespace draw
