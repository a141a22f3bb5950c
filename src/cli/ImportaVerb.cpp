/*
 * Implements the importa verb: one positional path, made absolute when relative, is imported into
 * the validated set. A .cds suffix, in any case, takes the validation-file route: the file is
 * checked for how many cards it holds, then merged with each progress line echoed to standard
 * output. Any other suffix is treated as a spreadsheet. Messages from either route go through
 * CliDialogs, and the status is 0 only when the import finishes.
 */
#include "cli/CliDialogs.h"
#include "cli/ValidationCli.h"
#include "validation/SpreadsheetImport.h"
#include "validation/ValiImport.h"

#include <QFileInfo>

namespace
{

using namespace cli;

// A validation file from an auxiliary machine, or a spreadsheet.
int importa(Context& ctx)
{
    const QStringList pos = positional(ctx.args);
    if (pos.size() != 1) {
        ctx.err << "Uso: importa ARQUIVO\n";
        return 2;
    }
    auto table = openValidadas(ctx);
    if (!table) return 1;
    CliDialogs say(ctx.err, false);
    const QString path =
        QFileInfo(pos.at(0)).isRelative() ? QFileInfo(pos.at(0)).absoluteFilePath() : pos.at(0);
    if (QFileInfo(path).suffix().compare(QLatin1String("cds"), Qt::CaseInsensitive) == 0) {
        app::Outcome told;
        // A negative count means the check failed; its messages are printed first, then the verb
        // returns 1.
        const qint64 n = validation::checkImportFile(path, told);
        say.print(told);
        if (n < 0) return 1;
        ctx.out << "Arquivo: " << path << " Cartelas a importar: " << n << "\n";
        const auto r = validation::mergeImportFile(*table, ctx.session.cards(), path, {},
                                                   [&](const QString& line) { ctx.out << line << "\n"; });
        say.print(r);
        return r.done ? 0 : 1;
    }
    say.sendToOut(&ctx.out, {QStringLiteral("Validação concluída")});
    // The callback prints each number the import reports, one per line, on standard output.
    const auto r = validation::importSpreadsheet(*table, ctx.session.cards(), path,
                                                 [&](int n) { ctx.out << n << "\n"; });
    say.print(r);
    return r.kind == validation::SpreadsheetOutcome::Kind::Done ? 0 : 1;
}

const Verb v("importa",
             "importa ARQUIVO           importa um arquivo Vali*.cds ou uma planilha (.xlsx, .ods, .csv)",
             importa);

} // namespace
