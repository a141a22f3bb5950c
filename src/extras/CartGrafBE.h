#pragma once

#include "app/Outcome.h"

#include <QByteArray>
#include <QString>

namespace store
{
class WorkFile;
}

namespace extras
{

class EventoEmpresarial;
struct CartelaEmpresa;

inline constexpr const char* CartGrafBECsv = "CARTGRAFBE.CSV";

// The header line of the company cards' file for print shops, CR LF included.
QByteArray cartGrafBEHeader();
// One field of a ";"-separated text: as it is, or, when it holds ";", a double quote or a line
// break, in double quotes with its inner quotes doubled, so a merge reads it as one field.
QString campoCsv(const QString& text);
// The line of one card (Latin-1, as the print shops' Windows tools read it): its five digits, the number and
// three name lines of each position, and the Code 39 text "*NNNNN*", CR LF included.
QByteArray linhaCartGrafBE(const CartelaEmpresa& cartela);

// "Gerar CARTGRAFBE.CSV ": the file of the cards of the emission dataset with their sponsors,
// written under a temporary name and renamed when complete, so a failed export leaves the
// previous file as it was. Nothing is told when it worked.
app::Outcome geraCartGrafBE(const QString& folder, store::WorkFile& tableCart,
                            const EventoEmpresarial& evento);

} // namespace extras
