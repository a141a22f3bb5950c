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
    // The verification code printed at the end: the record's hash as the report's line left it
    // (short form, in full and as a QR code), the record's file and that line. None: not printed.
    void defineCodigo(const Sorteio::CodigoRelatorio& codigo) { m_codigo = codigo; }
    void prepara(const std::vector<LinhaMenos>& rows, const QDateTime& agora);
    void preview(const std::vector<LinhaMenos>& rows);

private:
    QString m_ordem;
    Sorteio::CodigoRelatorio m_codigo;
};

} // namespace draw
