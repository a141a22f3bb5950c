/*
 * Defines the company bingo verbs "empresa", "empresas" and "dados", plus emiteEmpresarial for the
 * emission verb. Each verb checks its arguments first, then opens the event through abreEvento,
 * which prepares the folder and reports the open's messages. It then reads or writes through
 * EventoEmpresarial and prints semicolon-separated lines. Every operation's messages pass through
 * conta, whose result decides whether the verb goes on.
 */
#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "cli/CliDialogs.h"
#include "cli/Empresarial.h"
#include "emission/Emissao.h"
#include "empresarial/CartGrafBE.h"
#include "empresarial/EventoEmpresarial.h"
#include "empresarial/TFormEmp.h"
#include "empresarial/TFormEmpE.h"
#include "report/PreviewService.h"
#include "report/Renderer.h"
#include "store/WorkFile.h"

#include <QFileInfo>

namespace cli
{

namespace
{

// Tells the messages of an operation; true when it did what it was asked.
bool conta(Context& ctx, const app::Outcome& o)
{
    // A temporary CliDialogs with captions off writes each message of the outcome. print only
    // writes and answers no question, so the answer flag plays no part.
    CliDialogs(ctx.err, false, {.captions = false}).print(o);
    return o.ok;
}

// The event data and the companies of the folder, prepared as the program does at start.
bool abreEvento(Context& ctx, empresarial::EventoEmpresarial& evento)
{
    if (!prepareFolder(ctx)) return false;
    // The folder is prepared before the event is opened. If preparation fails, the open is
    // skipped.
    return conta(ctx, evento.open(ctx.folder));
}

QString linhaEmpresa(const empresarial::Empresa& e)
{
    // The ball number leads, and each name follows after a semicolon, passed through campoCsv.
    QString line = QString::number(e.pedra);
    for (const QString& n : e.nome)
        line += QLatin1Char(';') + empresarial::campoCsv(n);
    return line;
}

// empresa PEDRA [NOME1 [NOME2 [NOME3]]]: the sponsor lines of a ball; lines not given are emptied.
int empresa(Context& ctx)
{
    const QStringList a = positional(ctx.args);
    if (a.isEmpty() || a.size() > 4) {
        ctx.err << "Uso: empresa PEDRA [NOME1 [NOME2 [NOME3]]]\n";
        return 2;
    }
    int pedra = 0;
    // The range is checked before the folder is touched, so 0 or 76 exits 1 without preparing
    // anything.
    if (!app::parseInteger(a.at(0), &pedra) || pedra < 1 || pedra > 75) {
        ctx.err << "A pedra deve ser de 1 a 75: \"" << app::printableText(a.at(0)) << "\".\n";
        return 1;
    }
    empresarial::EventoEmpresarial evento;
    if (!abreEvento(ctx, evento)) return 1;
    // QStringList::value gives an empty string past the end, so names not given clear those
    // sponsor lines.
    const std::array<QString, 3> nome{a.value(1), a.value(2), a.value(3)};
    if (!conta(ctx, evento.gravaEmpresa(pedra, nome))) return 1;
    // The printed line is read back from the event after the write.
    ctx.out << linhaEmpresa(*evento.empresa(pedra)) << "\n";
    return 0;
}

// empresas [--pdf ARQUIVO]: the companies in ball order, and their printed list.
int empresas(Context& ctx)
{
    // A stray positional argument or a --pdf with no value is a usage error.
    if (!positional(ctx.args, {QStringLiteral("--pdf")}).isEmpty() ||
        (hasFlag(ctx.args, QStringLiteral("--pdf")) &&
         optionValue(ctx.args, QStringLiteral("--pdf")).isEmpty())) {
        ctx.err << "Uso: empresas [--pdf ARQUIVO]\n";
        return 2;
    }
    empresarial::EventoEmpresarial evento;
    if (!abreEvento(ctx, evento)) return 1;
    for (const empresarial::Empresa& e : evento.empresas())
        ctx.out << linhaEmpresa(e) << "\n";
    const QString pdf = optionValue(ctx.args, QStringLiteral("--pdf"));
    // Without --pdf, the listing on standard output is the whole result.
    if (pdf.isEmpty()) return 0;
    empresarial::TFormEmp form;
    form.setEmpresas(evento.empresas());
    QString error;
    // The PDF path is resolved against the caller's current folder.
    const bool written = report::Renderer(form).writePdf(QFileInfo(pdf).absoluteFilePath(), &error);
    if (!written) {
        ctx.err << error << "\n";
        return 1;
    }
    return 0;
}

// dados [CAMPO VALOR]: sets one of the eight fields of the event data; without arguments, or
// after the change, the eight fields as "Campo;texto".
int dados(Context& ctx)
{
    const QStringList a = positional(ctx.args);
    // Takes exactly zero or two arguments: none only shows the fields, and two change one field
    // first.
    if (a.size() != 0 && a.size() != 2) {
        ctx.err
            << "Uso: dados [CAMPO VALOR]   (CAMPO: Titulo, Promotor, Data, Hora, Local, Valor, Obs1, Obs2)\n";
        return 2;
    }
    empresarial::EventoEmpresarial evento;
    if (!abreEvento(ctx, evento)) return 1;
    // A refused change exits before the listing.
    if (a.size() == 2 && !conta(ctx, evento.gravaCampo(a.at(0), a.at(1)))) return 1;
    for (const empresarial::CampoEvento& c : empresarial::camposEvento()) {
        const QString field = QLatin1String(c.field);
        ctx.out << field << ';' << empresarial::textoCampo(field, evento.dado(field)) << "\n";
    }
    return 0;
}

const Verb v1("empresa",
              "empresa PEDRA [NOME1 [NOME2 [NOME3]]]  as linhas do patrocinador de uma pedra (1 a 75)",
              empresa);
const Verb v2("empresas",
              "empresas [--pdf ARQUIVO]  as 75 empresas: Pedra;Nome1;Nome2;Nome3 (e a listagem em PDF)",
              empresas);
const Verb
    v3("dados",
       "dados [CAMPO VALOR]  os dados do bingo empresarial (Titulo, Promotor, Data, Hora, Local, Valor, "
       "Obs1, Obs2)",
       dados);

} // namespace

bool emiteEmpresarial(Context& ctx, emission::Emissao& emissao, bool csv)
{
    empresarial::EventoEmpresarial evento;
    store::WorkFile* tableCart = emissao.tableCart();
    // Each step runs only if every one before it succeeded. Without a cards dataset, the event is
    // not even opened.
    bool ok = tableCart && conta(ctx, evento.open(ctx.folder));
    empresarial::TFormEmpE form(emissao.settings());
    if (ok) ok = conta(ctx, form.preparaCartelas(ctx.folder, *tableCart, evento));
    // logRuns wraps the print so the run is recorded. The lambda stores the print's result in ok,
    // and takeRunLog's messages then decide whether the logged run counts.
    if (ok) emissao.logRuns(form, [&] { ok = report::previewer().print(form); });
    if (ok) ok = conta(ctx, emissao.takeRunLog());
    // The form's card pointer is cleared before the dataset is closed below.
    form.setCartEmp(nullptr);
    if (ok && csv) ok = conta(ctx, empresarial::geraCartGrafBE(ctx.folder, *tableCart, evento));
    // Closing happens on every path, success or failure.
    emissao.closeTableCart(true);
    return ok;
}

} // namespace cli
