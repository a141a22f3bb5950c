#pragma once

#include <QString>
#include <array>
#include <optional>

// The event's money, kept in "Contas.cds" (one record): the price of a card and the value of each
// prize caption of the settings record (prize 1 to 12), all in centavos; a value not given stays
// empty and the accounts say it is missing.
namespace fechamento
{

struct Contas {
    std::optional<qint64> preco;
    std::array<std::optional<qint64>, 13> premio{}; // [1..12]

    // Reads the folder's record; false with the reason when the file cannot be read.
    static bool le(const QString& folder, Contas* contas, QString* error);
    // Writes the whole record in one transaction; false with the reason.
    bool grava(const QString& folder, QString* error) const;
};

} // namespace fechamento
