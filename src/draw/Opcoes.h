#pragma once

#include "draw/PadraoPersonalizado.h"

#include <QString>
#include <QStringList>
#include <array>

namespace draw
{

// "Qualquer" or "Selecionar" for the lines (RBQL/RBSL) and for the columns (RBQC/RBSC).
enum class Escolha { Nenhuma, Qualquer, Selecionar };

// The draw options in play: the pattern boxes of the draw screen and the boxes beside them.
// The screen keeps one value in step with its controls and hands it to the engine; the engine
// reads it on every pass and unticks won patterns when "Desmarca após sorteado" is ticked.
struct Opcoes {
    // "Linha" (CBLinha) with RBQL/RBSL and the boxes CBLinha1..CBLinha5.
    bool linha = false;
    Escolha escolhaLinha = Escolha::Nenhuma;
    std::array<bool, 5> linhas{};
    // "Coluna" (CBColuna) with RBQC/RBSC and the boxes CBColunaB..CBColunaO.
    bool coluna = false;
    Escolha escolhaColuna = Escolha::Nenhuma;
    std::array<bool, 5> colunas{};

    bool te = false, cruz = false, xis = false, janelao = false, janelinha = false, aranha = false,
         diagonal = false, bin = false, porta = false, ele = false, u = false, cantos = false;
    bool duasLCD = false; // "2 Li/Co/Di"

    // "Bate com " (CBPedras) and N taken from EditPedras (see nDeBateCom).
    bool bateCom = false;
    int nBateCom = 0;

    // The custom pattern box (CBPer) and the pattern it plays.
    bool personalizado = false;
    PadraoPersonalizado padrao;

    bool armadas = false;             // "Apresenta cartelas armadas" (CBArmadas)
    bool desmarca = true;             // "Desmarca após sorteado" (CBSorteado)
    bool apresentarGanhadoras = true; // "Apresentar cartelas ganhadoras" (CheckCV)
    bool somDasPedras = true;         // "Som das pedras" (CheckSom)
    bool priorizarUm = false;         // "Priorizar somente um ganhador com cartela cheia" (CBSoUm)

    // N of "Bate com " from the text of EditPedras: 0 when the text is not a whole number or is
    // above 23.
    static int nDeBateCom(const QString& text);

    bool linhaEmJogo(int r) const;  // r = 1..5
    bool colunaEmJogo(int c) const; // c = 0 (B) .. 4 (O)
    bool bateComEmJogo() const { return bateCom && nBateCom > 0; }
    // Any pattern option ticked (the pass then evaluates whatever the ball count).
    bool algumPadrao() const;

    // Unticks the fifteen pattern boxes that the opening of the draw screen unticks ("Bate com "
    // and the custom pattern keep their state).
    void desmarcaPadroes();

    // The captions of the ticked pattern options in screen order ("Linha", "Coluna", "Tê", ...);
    // under "Selecionar" the ticked line or column boxes follow their main box.
    QStringList legendasMarcadas() const;
};

} // namespace draw
