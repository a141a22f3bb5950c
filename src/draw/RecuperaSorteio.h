#pragma once

#include "app/Outcome.h"

#include <QString>

namespace draw
{

// At every start in a folder (the program's, each verb of the tool's): the newest draw record
// of the folder that has no closing line belongs to a draw cut short (a crash, a power cut, a
// killed program). Its record is the truth of that draw:
//  - "Pedras.cds" is made to hold exactly the balls the record says were drawn, in its order:
//    a ball the file holds without its line is set aside, a ball recorded but missing is put
//    back (both told);
//  - an electronic draw's seed, kept beside the record, is revealed in the record itself (the
//    chain goes on), so that every ball of it can be checked; then the seed's file goes;
//  - the record gets its closing line, "Sorteio interrompido com N pedras".
// A record with its closing line, or no record at all, leaves everything as it is. Not ok when
// the record or "Pedras.cds" could not be written (told).
app::Outcome recuperaSorteioInterrompido(const QString& folder);

} // namespace draw
