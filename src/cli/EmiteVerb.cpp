#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "cli/CliDialogs.h"
#include "cli/Empresarial.h"
#include "cli/Verbs.h"
#include "emission/Designer.h"
#include "emission/Emissao.h"
#include "emission/EmissionRequest.h"
#include "emission/SheetModel.h"
#include "report/PreviewService.h"

#include <QDir>
#include <QFileInfo>

namespace
{

int emite(cli::Context& ctx)
{
    const QStringList& a = ctx.args;
    const QString modelo = cli::optionValue(a, QStringLiteral("--modelo"));
    if (modelo.isEmpty() || !a.contains(QStringLiteral("--inicial")) ||
        !a.contains(QStringLiteral("--quantidade"))) {
        ctx.err
            << "Uso: emite --modelo NOME --inicial S --quantidade Q [--quadros N] [--rodape] [--csv] [--pdf "
               "ARQUIVO]\n";
        return 2;
    }
    const emission::SheetModel* model = emission::findModel(modelo);
    if (!model) {
        ctx.err << "Modelo desconhecido: \"" << modelo << "\"\n";
        return 1;
    }
    if (!cli::prepareFolder(ctx)) return 1;
    app::SettingsRecord& settings = ctx.session.settings();
    if (!settings.isOpen()) settings.open(ctx.folder);

    // A name given is taken from the caller's folder, as every path the tool is given; without
    // one the PDF goes to the program folder.
    const QString pdfGiven = cli::optionValue(a, QStringLiteral("--pdf"));
    const QString pdf = pdfGiven.isEmpty() ? QDir(ctx.folder).filePath(QStringLiteral("Emissao.pdf"))
                                           : QFileInfo(pdfGiven).absoluteFilePath();
    // Messages go to standard error, their text alone; the confirmation of the emission is
    // answered Yes.
    cli::CliDialogs say(ctx.err, false, {.captions = false, .showQuestions = false});
    const emission::Asker ask = say.asker<emission::Question>(
        [](emission::Question q) { return q == emission::Question::ConfirmaEmissao; });
    auto* pdfOut = new report::PdfPreviewer(pdf);
    report::installPreviewer(pdfOut);

    emission::EmissionInput in;
    in.modelName = model->name;
    in.boards = cli::optionValue(a, QStringLiteral("--quadros"),
                                 settings.np() ? QString::number(*settings.np()) : QString());
    in.start = cli::optionValue(a, QStringLiteral("--inicial"));
    in.quantity = cli::optionValue(a, QStringLiteral("--quantidade"));
    in.footer = cli::hasFlag(a, QStringLiteral("--rodape"));
    in.beCompleto = !cli::hasFlag(a, QStringLiteral("--primeiras"));
    in.backgroundPicture = settings.cFundo();
    in.digitColour = settings.corDezena();
    in.fillColour = settings.corFundo();
    emission::Emissao emissao(ctx.folder, ctx.session.cards(), settings);
    // The designer models: "Emite" with the layout of the model's positions file, then the
    // designer closes (the positions are written and "Cartelas.cds" goes away).
    bool designerPrinted = false, designerClosed = true;
    emissao.setDesignerHandOver([&](const emission::SheetModel& m, int boards) {
        emission::Designer d(emission::designerParamsFor(m.name)->kind, emissao);
        d.FormCreate();
        say.print(d.outcome());
        d.showBoards(boards);
        designerPrinted = d.ButtonOKClick(emission::Designer::Sender::Emite, ask);
        designerClosed = d.FormClose();
        say.print(d.outcome());
        designerPrinted = designerPrinted && d.outcome().ok; // a run the log could not keep fails too
    });
    // Company bingo: "OK" of its panel at once, and the print-shop file with --csv.
    bool companyPrinted = false;
    emissao.setCompanyHandOver([&](const emission::SheetModel&, int) {
        companyPrinted = cli::emiteEmpresarial(ctx, emissao, cli::hasFlag(a, QStringLiteral("--csv")));
    });
    const emission::EmissionResult r = emission::ButtonOKClick(emissao, in, ask);
    say.print(r);
    const bool printed = (r.outcome == emission::EmissionOutcome::Printed ||
                          (r.outcome == emission::EmissionOutcome::HandedOver &&
                           ((designerPrinted && designerClosed) || companyPrinted))) &&
                         pdfOut->printed() > 0;
    if (printed)
        ctx.out << pdf << "\n";
    else if (!pdfOut->lastError().isEmpty())
        ctx.err << pdfOut->lastError() << "\n";
    report::installPreviewer(nullptr);
    return printed && r.ok ? 0 : 1;
}

cli::Verb v("emite",
            "emite --modelo NOME --inicial S --quantidade Q [--quadros N] [--rodape] [--primeiras] [--csv] "
            "[--pdf ARQUIVO]",
            emite);

} // namespace
