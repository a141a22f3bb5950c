#pragma once

#include "draw/RelatorioSorteio.h"
#include "draw/Sorteio.h"

#include <vector>

namespace draw
{

// The result report ("Gerar relatóiro"): the full-card winners, the cards with the fewest hits,
// the pattern winners and the cards missing one or two balls, grouped by the result list's
// "Ordem" text.
class TFormSantinho : public RelatorioSorteio
{
public:
    TFormSantinho();
    // The draw order as it was at the last evaluating pass.
    void defineMemo(const QString& ordem) { m_ordem = ordem; }
    void prepara(const std::vector<LinhaMenos>& rows, const QDateTime& agora);
    void preview(const std::vector<LinhaMenos>& rows);

private:
    QString m_ordem;
};

} // namespace draw
