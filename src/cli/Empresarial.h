#pragma once

#include "cli/Verbs.h"

namespace emission
{
class Emissao;
}

namespace cli
{

// "OK" of the company bingo panel for `emite --modelo "Bingo Empresarial"`: the emission's
// cards dataset holds the range; the company cards are rebuilt and printed through the installed
// previewer, "CARTGRAFBE.CSV" is written for the same range when csv is set, and the dataset is
// closed. Messages go to standard error; true when everything asked was done.
bool emiteEmpresarial(Context& ctx, emission::Emissao& emissao, bool csv);

} // namespace cli
