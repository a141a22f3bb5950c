/*
 * Prepares the folder, then opens the validated set; either failure returns null, with the
 * preparation's messages or the open error written to standard error.
 */
#include "cli/ValidationCli.h"

#include "app/ProgramFolder.h"

namespace cli
{

std::unique_ptr<validation::TableVali> openValidadas(Context& ctx)
{
    if (!prepareFolder(ctx)) return nullptr;
    QString error;
    auto table = validation::TableVali::open(ctx.folder, &error);
    if (!table) ctx.err << "Não foi possível abrir o arquivo Validadas.cds: " << error << "\n";
    return table;
}

} // namespace cli
