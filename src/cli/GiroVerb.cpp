/*
 * Implements the giro verb: it checks the options, opens the validated set and the spin list,
 * presses the draw the given number of times, prints every prize in the list as
 * PremioRod;Numero;Lote;Lan and, when --pdf names a file, renders the list to that PDF. The first
 * failed press stops the loop with status 1, but the list is still printed and the PDF still
 * written.
 */
#include "app/Messages.h"
#include "cli/ValidationCli.h"
#include "extras/Giro.h"
#include "extras/TFormRelGiro.h"
#include "report/Renderer.h"
#include "store/Schemas.h"

namespace
{

using namespace cli;

const char* const Uso = "Uso: giro [--vezes N] [--pdf ARQUIVO]\n";

// N presses of "Sorteia" (no animation), then the spin list: PremioRod;Numero;Lote;Lan.
int giro(Context& ctx)
{
    int vezes = 1;
    const QString vezesText = optionValue(ctx.args, QStringLiteral("--vezes"), QStringLiteral("1"));
    // Usage errors return 2: a count that is not an integer or is negative, or --pdf with no file
    // after it. --vezes 0 is accepted and only prints the list as it stands.
    if (!app::parseInteger(vezesText, &vezes) || vezes < 0 ||
        (hasFlag(ctx.args, QStringLiteral("--pdf")) &&
         optionValue(ctx.args, QStringLiteral("--pdf")).isEmpty())) {
        ctx.err << Uso;
        return 2;
    }
    auto vali = openValidadas(ctx);
    if (!vali) return 1;
    QString error;
    auto list = extras::Giro::open(ctx.folder, &error);
    if (!list) {
        ctx.err << app::fileCreateErrorMessage(QString::fromLatin1(store::schemas::RodaSorte), error) << "\n";
        return 1;
    }
    int status = 0;
    for (int i = 0; i < vezes; ++i) {
        // Each press draws against the same validated set; its messages are written only when it
        // fails.
        const extras::GiroOutcome out = list->sorteia(*vali);
        if (!out.ok) {
            for (const app::Message& m : out.messages)
                ctx.err << m.text << "\n";
            status = 1;
            break;
        }
    }
    // Printed even after a failed press, so the prizes drawn before the failure still show.
    for (const extras::PremioGiro& p : list->premios())
        ctx.out << p.premio << ';' << p.numero << ';' << p.lote << ';' << p.lan << '\n';
    const QString pdf = optionValue(ctx.args, QStringLiteral("--pdf"));
    if (!pdf.isEmpty()) {
        extras::TFormRelGiro form;
        form.setList(*list);
        // A PDF failure returns 1 even when every press succeeded.
        if (!report::Renderer(form).writePdf(pdf, &error)) {
            ctx.err << error << "\n";
            return 1;
        }
    }
    return status;
}

const Verb v("giro",
             "giro [--vezes N] [--pdf ARQUIVO]  sorteia N cartelas validadas no giro da sorte: "
             "PremioRod;Numero;Lote;Lan",
             giro);

} // namespace
