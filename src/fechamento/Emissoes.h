#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

// The log of print runs, "Emissoes.cds": one row for every run of card sheets that went to a
// printer or a PDF file, complete or cancelled on the way. Kept across runs like the settings;
// nothing ever empties it.
namespace fechamento
{

struct Emissao {
    QDateTime quando;
    QString modelo;
    int inicial = 0;
    int final = 0;
    int folhas = 0;
    QString saida; // the printer's name or the file written
    bool completa = true;

    int cartelas() const { return final >= inicial && inicial > 0 ? final - inicial + 1 : 0; }
};

class Emissoes
{
public:
    // Appends one row in its own transaction; false with the reason.
    static bool anota(const QString& folder, const Emissao& e, QString* error);
    // Every row, oldest first; false with the reason when the file cannot be read.
    static bool le(const QString& folder, std::vector<Emissao>* rows, QString* error);
    // "Completa" / "Cancelada".
    static QString situacao(bool completa);
    // The message when a row could not be written: the run happened, its trace did not.
    static QString falhaAnotar(const QString& reason);
};

} // namespace fechamento
