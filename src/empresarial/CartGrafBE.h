#pragma once

#include "app/Outcome.h"

#include <QByteArray>
#include <QString>

namespace store
{
class WorkFile;
}

namespace empresarial
{

class EventoEmpresarial;
struct CartelaEmpresa;
struct Empresa;

inline constexpr const char* CartGrafBECsv = "CARTGRAFBE.CSV";

// The header line of the company cards' file for print shops, CR LF included.
QByteArray cartGrafBEHeader();
// One field of a ";"-separated text: as it is, or, when it holds ";", a double quote or a line
// break, in double quotes with its inner quotes doubled, so a merge reads it as one field.
QString campoCsv(const QString& text);
// A text in Windows-1252, the code page of the print shops' Windows tools (it holds the euro
// sign, the dashes and the curly quotes besides Latin-1); a character it has no byte for becomes
// "?", so check with charactersOutsideWindows1252 first.
QByteArray toWindows1252(const QString& text);
// The characters of the text that Windows-1252 cannot hold, each once, in order ("" when none).
QString charactersOutsideWindows1252(const QString& text);
// "Pedra N: \"lines\" (characters)" when a company's name holds characters that Windows-1252
// cannot hold; "" when the whole name can be written.
QString windows1252Notice(const Empresa& empresa);

// The line of one card (Windows-1252): its five digits, the number and three name lines of each
// position, and the Code 39 text "*NNNNN*", CR LF included.
QByteArray linhaCartGrafBE(const CartelaEmpresa& cartela);

// "Gerar CARTGRAFBE.CSV ": the file of the cards of the emission dataset with their sponsors,
// written under a temporary name and renamed when complete, so a failed export leaves the
// previous file as it was. A sponsor's name on those cards that Windows-1252 cannot hold is told
// and nothing is written. Nothing is told when it worked.
app::Outcome geraCartGrafBE(const QString& folder, store::WorkFile& tableCart,
                            const EventoEmpresarial& evento);

} // namespace empresarial
