/*
 * Registers "exporta-validadas", which opens the validated cards and exports them in number or
 * batch order through validation::exportValidadas. It can also render the same rows as a PDF list.
 */
#include "cards/CardTable.h"
#include "cli/CliDialogs.h"
#include "cli/ValidationCli.h"
#include "report/Renderer.h"
#include "validation/TFormRelVali.h"
#include "validation/ValidatedList.h"

namespace
{

using namespace cli;

// Writes VALIDADAS.CSV (and the printed list as PDF when asked).
int exportaValidadas(Context& ctx)
{
    // --ordem defaults to "numero"; any other value than "numero" or "lote" is a usage error.
    const QString ordem = optionValue(ctx.args, QStringLiteral("--ordem"), QStringLiteral("numero"));
    if (ordem != QLatin1String("numero") && ordem != QLatin1String("lote")) {
        ctx.err << "Uso: exporta-validadas [--ordem numero|lote] [--pdf ARQUIVO]\n";
        return 2;
    }
    if (hasFlag(ctx.args, QStringLiteral("--pdf")) &&
        optionValue(ctx.args, QStringLiteral("--pdf")).isEmpty()) {
        ctx.err << "Uso: exporta-validadas [--ordem numero|lote] [--pdf ARQUIVO]\n";
        return 2;
    }
    auto table = openValidadas(ctx);
    if (!table) return 1;
    const auto order =
        ordem == QLatin1String("lote") ? validation::ListOrder::LoteLan : validation::ListOrder::Numero;
    std::vector<validation::ValiRecord> rows;
    CliDialogs say(ctx.err, false);
    // The export's messages are gathered in told and printed even when the file was not created.
    app::Outcome told;
    const auto outcome =
        validation::exportValidadas(*table, ctx.session.cards(), ctx.folder, order, &rows, &told);
    say.print(told);
    // Only NotCreated stops here. Any other outcome still prints the count and may write the PDF,
    // but only Written gives exit 0.
    if (outcome == validation::ExportOutcome::NotCreated) return 1;
    ctx.out << validation::ValidadasCsv << ": " << rows.size() << " cartelas\n";
    const QString pdf = optionValue(ctx.args, QStringLiteral("--pdf"));
    if (!pdf.isEmpty()) {
        validation::TFormRelVali form;
        form.setRecords(rows, order);
        QString error;
        // The path is passed to writePdf as given.
        if (!report::Renderer(form).writePdf(pdf, &error)) {
            ctx.err << error << "\n";
            return 1;
        }
        ctx.out << pdf << "\n";
    }
    return outcome == validation::ExportOutcome::Written ? 0 : 1;
}

const Verb
    v("exporta-validadas",
      "exporta-validadas [--ordem numero|lote] [--pdf ARQUIVO]  grava VALIDADAS.CSV (e a relação em PDF)",
      exportaValidadas);

} // namespace
