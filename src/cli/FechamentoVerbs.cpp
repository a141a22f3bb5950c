/*
 * Registers the closing verbs. "emissoes" lists the print-run log, "contas" reads and optionally
 * changes the card price and prize values, and "fechamento" assembles the closing figures into
 * lines, CSV files and a PDF. Each checks its command line first (exit 2), then prepares the
 * folder and reads its files; a read or write failure exits 1 and names the file.
 */
#include "app/Services.h"
#include "cli/Verbs.h"
#include "fechamento/Contas.h"
#include "fechamento/Dinheiro.h"
#include "fechamento/Emissoes.h"
#include "fechamento/Fechamento.h"
#include "fechamento/TFormFechamento.h"
#include "report/Renderer.h"

#include <QDir>
#include <QFileInfo>

// The closing of the event: the log of print runs, the event's money, the closing report.
namespace
{

using namespace cli;

// The log of print runs: "dd/mm/aaaa hh:mm;Modelo;Inicial;Final;Folhas;Saida;Situacao".
int emissoes(Context& ctx)
{
    // The usage shown is looked up by the verb's name.
    if (!positional(ctx.args).isEmpty()) {
        ctx.err << "Uso: " << verbUsage(QStringLiteral("emissoes")) << "\n";
        return 2;
    }
    if (!prepareFolder(ctx)) return 1;
    std::vector<fechamento::Emissao> rows;
    QString error;
    if (!fechamento::Emissoes::le(ctx.folder, &rows, &error)) {
        ctx.err << "Não foi possível ler o arquivo Emissoes.cds. " << error << "\n";
        return 1;
    }
    // One line per logged run in file order. situacao turns the completeness flag into text.
    for (const fechamento::Emissao& e : rows)
        ctx.out << e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")) << ';' << e.modelo << ';'
                << e.inicial << ';' << e.final << ';' << e.folhas << ';' << e.saida << ';'
                << fechamento::Emissoes::situacao(e.completa) << '\n';
    return 0;
}

// contas: the money settings; "contas preco 10,00", "contas premio 1 500,00" ("-" clears a value).
int contas(Context& ctx)
{
    const QStringList a = positional(ctx.args);
    const auto uso = [&] {
        ctx.err << "Uso: " << verbUsage(QStringLiteral("contas")) << "\n";
        return 2;
    };
    // The accepted forms are no arguments, "preco VALOR" or "premio N VALOR"; anything else is a
    // usage error.
    const bool preco = !a.isEmpty() && a.first() == QLatin1String("preco");
    const bool premio = !a.isEmpty() && a.first() == QLatin1String("premio");
    if (!a.isEmpty() && !((preco && a.size() == 2) || (premio && a.size() == 3))) return uso();
    int n = 0;
    if (premio) {
        bool ok = false;
        // "premio 13" or "premio x" exits 2.
        n = a.at(1).toInt(&ok);
        if (!ok || n < 1 || n > 12) {
            ctx.err << "O número do prêmio vai de 1 a 12.\n";
            return 2;
        }
    }
    std::optional<qint64> valor;
    // The value is always the last argument. "-" leaves valor empty, so writing it clears the
    // stored value.
    if (!a.isEmpty() && a.last() != QLatin1String("-")) {
        // A value that leReais cannot read, such as one not written like "10,00", is reported
        // before any file is touched.
        valor = fechamento::leReais(a.last());
        if (!valor) {
            ctx.err << fechamento::valorInvalido(a.last()) << "\n";
            return 2;
        }
    }
    if (!prepareFolder(ctx)) return 1;
    fechamento::Contas c;
    QString error;
    if (!fechamento::Contas::le(ctx.folder, &c, &error)) {
        ctx.err << "Não foi possível ler o arquivo Contas.cds. " << error << "\n";
        return 1;
    }
    // The file is written only when a change was given; without arguments it is only read.
    if (!a.isEmpty()) {
        if (preco)
            c.preco = valor;
        else
            c.premio[std::size_t(n)] = valor;
        if (!c.grava(ctx.folder, &error)) {
            ctx.err << "Não foi possível gravar o arquivo Contas.cds. " << error << "\n";
            return 1;
        }
    }
    // An unset value prints as an empty field.
    const auto texto = [](const std::optional<qint64>& v) { return v ? fechamento::reais(*v) : QString(); };
    ctx.out << "preco;" << texto(c.preco) << '\n';
    // Each prize line joins the number, the prize text from the settings and the money value, for
    // example "premio 3;<settings text>;" when no value is set.
    for (int i = 1; i <= 12; ++i)
        ctx.out << "premio " << i << ';' << ctx.session.settings().premio(i) << ';'
                << texto(c.premio[std::size_t(i)]) << '\n';
    return 0;
}

// fechamento [--pdf F] [--csv PASTA]: the closing's figures, its warnings, its files.
int fechamentoVerb(Context& ctx)
{
    if (!positional(ctx.args, {QStringLiteral("--pdf"), QStringLiteral("--csv")}).isEmpty()) {
        ctx.err << "Uso: " << verbUsage(QStringLiteral("fechamento")) << "\n";
        return 2;
    }
    // The spin list of the last run is read before the preparation empties it.
    const std::vector<fechamento::PremioGiro> giro = fechamento::Fechamento::leGiro(ctx.folder);
    if (!prepareFolder(ctx)) return 1;
    // monta builds every figure from the prepared folder together with the spin list read earlier.
    const fechamento::Fechamento f = fechamento::Fechamento::monta(ctx.folder, &giro);
    // Warnings go to standard error as text alone; avisos.ok decides the starting exit status.
    for (const app::Message& m : f.avisos.messages)
        ctx.err << m.text << "\n";
    // Each figure is a key;value line. Money passes through fechamento::valor, and saldo is
    // computed by f.saldo().
    ctx.out << "impressas;" << f.impressas << '\n'
            << "reimpressoes;" << f.reimpressoes << '\n'
            << "validadas;" << f.vendidas << '\n'
            << "validadas_impressas;" << f.vendidasImpressas << '\n'
            << "nao_vendidas;" << f.naoVendidas << '\n'
            << "validadas_sem_emissao;" << f.vendidasSemEmissao.size() << '\n'
            << "vendedores;" << f.somaVendedores() << '\n'
            << "premios;" << f.premios.size() << '\n'
            << "giro;" << f.giro.size() << '\n'
            << "entrada;" << fechamento::valor(f.entrada) << '\n'
            << "saida;" << fechamento::valor(f.saida) << '\n'
            << "saldo;" << fechamento::valor(f.saldo()) << '\n';
    // One line per closed draw: its log file and its code.
    for (const fechamento::SorteioFechado& s : f.sorteios)
        ctx.out << "codigo;" << s.registro << ';' << s.codigo << '\n';
    // rc collects failures so the CSV and PDF steps still run after a warning or each other's
    // failure. The exception is a missing CSV folder, which returns at once and skips the PDF.
    int rc = f.avisos.ok ? 0 : 1;
    const QString csv = optionValue(ctx.args, QStringLiteral("--csv"));
    if (!csv.isEmpty()) {
        const QString dir = QFileInfo(csv).absoluteFilePath();
        // The CSV folder must already exist; it is not created.
        if (!QDir(dir).exists()) {
            ctx.err << "Pasta inexistente: " << dir << "\n";
            return 1;
        }
        QStringList written;
        const app::Outcome o = fechamento::gravaCsv(f, dir, &written);
        for (const app::Message& m : o.messages)
            ctx.err << m.text << "\n";
        // Every file gravaCsv reports as written is listed, even when others failed.
        for (const QString& w : written)
            ctx.out << w << '\n';
        if (!o.ok) rc = 1;
    }
    const QString pdf = optionValue(ctx.args, QStringLiteral("--pdf"));
    if (!pdf.isEmpty()) {
        fechamento::TFormFechamento form;
        // The report is stamped with the current time from app::clock().
        form.setFechamento(f, app::clock().now());
        QString error;
        if (!report::Renderer(form).writePdf(QFileInfo(pdf).absoluteFilePath(), &error)) {
            ctx.err << error << "\n";
            rc = 1;
        } else {
            ctx.out << QFileInfo(pdf).absoluteFilePath() << '\n';
        }
    }
    return rc;
}

const Verb
    e("emissoes",
      "emissoes                  o registro de emissões: Data;Modelo;Inicial;Final;Folhas;Saida;Situacao",
      emissoes);
const Verb c("contas",
             "contas [preco VALOR | premio N VALOR]  o preço da cartela e o valor de cada prêmio em R$ "
             "(\"-\" apaga um valor); sem argumentos, mostra-os",
             contas);
const Verb f("fechamento",
             "fechamento [--pdf ARQUIVO] [--csv PASTA]  o fechamento do evento: papel, vendedores, prêmios "
             "e resultado, em PDF e em um CSV por tabela",
             fechamentoVerb);

} // namespace
