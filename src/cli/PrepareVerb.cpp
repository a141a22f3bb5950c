#include "cli/Verbs.h"

namespace
{

// The start-up preparation of the working files, exactly as the program does it, and nothing more.
int prepara(cli::Context& ctx)
{
    if (!cli::positional(ctx.args).isEmpty()) {
        ctx.err << "Uso: prepara\n";
        return 2;
    }
    return cli::prepareFolder(ctx) ? 0 : 1;
}

const cli::Verb v("prepara",
                  "prepara                   prepara os arquivos de trabalho como na abertura do programa",
                  prepara);

} // namespace
