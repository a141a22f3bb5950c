#pragma once

#include <QString>
#include <optional>

// Money as the organiser reads and types it, in Brazilian form: "R$ 1.234,50". Amounts are kept
// in centavos so that sums never drift.
namespace fechamento
{

// "1.234,50", "1234,5", "500", "R$ 10,00" -> centavos; nullopt for anything else (negative
// amounts, more than two decimals, letters).
std::optional<qint64> leReais(const QString& text);
// "R$ 1.234,50" ("-R$ 10,00" below zero).
QString reais(qint64 centavos);
// "1.234,50": the amount without the currency, as a spreadsheet takes it.
QString valor(qint64 centavos);
// "12.345": a count with the thousands separator.
QString quantidade(qint64 n);
// The refusal of an amount that does not read as one.
QString valorInvalido(const QString& typed);

} // namespace fechamento
