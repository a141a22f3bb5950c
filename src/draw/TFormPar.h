#pragma once

#include "draw/RelatorioSorteio.h"
#include "draw/Sorteio.h"

#include <vector>

namespace draw
{

// The partial report ("Relatório da pedra"): per pattern group and for the full card, every card
// that won or misses one or two balls (every card for the full card), with the missing numbers.
class TFormPar : public RelatorioSorteio
{
public:
    TFormPar();
    // Lays the report over the partial-results rows (in their order "Tipo" then "pedras").
    void prepara(const std::vector<LinhaPar>& rows, int qtdSorteadas, const QString& ordem,
                 const QDateTime& agora);
    // Prepares and previews it.
    void preview(const std::vector<LinhaPar>& rows, int qtdSorteadas, const QString& ordem);
};

} // namespace draw
