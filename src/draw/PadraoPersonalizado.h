#pragma once

#include <QString>
#include <array>

namespace draw
{

// The custom pattern: the single record of "tiposper.cds", its name and the card positions
// (1..24, GradeCartela order) it covers. TiposPer reads and writes it; the draw plays the copy
// held in its options, taken when the draw starts and whenever the pattern editor saves.
struct PadraoPersonalizado {
    QString nome = QStringLiteral("Personalizado"); // as stored (may carry blanks)
    std::array<bool, 24> celulas{};                 // position k is celulas[k-1]

    int marcadas() const
    {
        int n = 0;
        for (bool b : celulas)
            n += b ? 1 : 0;
        return n;
    }
    // The winner type: the name without surrounding blanks.
    QString tipo() const { return nome.trimmed(); }
    // A pattern is playable from four marked cells on.
    bool jogavel() const { return marcadas() >= 4; }
};

} // namespace draw
