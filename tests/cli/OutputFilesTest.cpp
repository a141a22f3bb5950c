#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::CliResult;
using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tool on a folder whose files named from inicio on find no room on the disk.
CliResult runCliDiscoCheio(const QString& folder, const QString& inicio, const QStringList& args)
{
    return runCli(folder, args, {},
                  {{"LD_PRELOAD", TOMBOLARIA_DISCO_CHEIO_SO}, {"TOMBOLARIA_TESTE_DISCO_CHEIO", inicio}});
}

// Every file in the folder whose name begins with the output's name, but the output itself: a
// temporary file left behind, or a half file under another name.
QStringList leftovers(const TempFolder& folder, const QString& name)
{
    QStringList out = QDir(folder.path()).entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    out.removeAll(name);
    return out;
}

struct Saida {
    const char* name;    // the output file, in the program folder
    QStringList args;    // the command that writes it
    const char* message; // what the operator is told on a full disk
};

} // namespace

// On a full disk no output is cut or called done: the tool ends with status 1, names the file
// and says why in Portuguese, and the file written before stays byte for byte, with nothing left
// beside it.
TEST(CliOutputFiles, AFullDiskLeavesTheEarlierOutputAndSaysWhichFileAndWhy)
{
    const std::vector<Saida> saidas = {
        {"VALIDADAS.CSV",
         {"exporta-validadas"},
         "Não foi possível criar o arquivo VALIDADAS.CSV. O disco está cheio."},
        {"lista.pdf",
         {"exporta-validadas", "--ordem", "lote", "--pdf", "lista.pdf"},
         "Não foi possível criar o arquivo lista.pdf. O disco está cheio."},
        {"giro.pdf",
         {"giro", "--vezes", "2", "--pdf", "giro.pdf"},
         "Não foi possível criar o arquivo giro.pdf. O disco está cheio."},
        {"CARTGRAF.CSV",
         {"cartgraf", "--inicial", "1", "--quantidade", "200", "--por-registro", "4"},
         "Não foi possível criar o arquivo CARTGRAF.CSV. O disco está cheio."},
        {"folhas.pdf",
         {"emite", "--modelo", "12 cartelas por folha", "--inicial", "1", "--quantidade", "24", "--pdf",
          "folhas.pdf"},
         "Não foi possível criar o arquivo folhas.pdf. O disco está cheio."},
        {"CARTGRAFBE.CSV",
         {"emite", "--modelo", "Bingo Empresarial", "--inicial", "1", "--quantidade", "4", "--pdf", "be.pdf",
          "--csv"},
         "Não foi possível criar o arquivo CARTGRAFBE.CSV. O disco está cheio."},
        {"empresas.pdf",
         {"empresas", "--pdf", "empresas.pdf"},
         "Não foi possível criar o arquivo empresas.pdf. O disco está cheio."},
        {"barra.png",
         {"barra", "0001300024", "--png", "barra.png"},
         "Não foi possível criar o arquivo barra.png. O disco está cheio."},
    };
    for (const Saida& s : saidas) {
        SCOPED_TRACE(s.name);
        TempFolder folder;
        ASSERT_EQ(runCli(folder.path(), {"valida", "1-40"}).status, 0);
        ASSERT_EQ(runCli(folder.path(), {"empresa", "7", "PADARIA"}).status, 0);
        const CliResult first = runCli(folder.path(), s.args);
        ASSERT_EQ(first.status, 0) << first.err.toStdString();
        const QByteArray before = readAll(folder.file(s.name));
        ASSERT_FALSE(before.isEmpty());
        // The second run has something new to write: more cards validated.
        ASSERT_EQ(runCli(folder.path(), {"valida", "41-90"}).status, 0);

        const CliResult r = runCliDiscoCheio(folder.path(), s.name, s.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(s.message))) << r.err.toStdString();
        EXPECT_EQ(readAll(folder.file(s.name)), before);
        EXPECT_EQ(leftovers(folder, s.name), QStringList{});
    }
}

// A validation that finds no room is told with the file and the reason in Portuguese, and the
// validated set is as it was.
TEST(CliOutputFiles, AValidationOnAFullDiskSaysWhyInPortuguese)
{
    TempFolder folder;
    ASSERT_EQ(runCli(folder.path(), {"valida", "5"}).status, 0);
    const CliResult r = runCliDiscoCheio(folder.path(), "Validadas.cds", {"valida", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Validadas.cds. O disco está cheio.")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("disk is full")) << r.err.toStdString();
    EXPECT_EQ(runCli(folder.path(), {"validadas"}).out, "5;;\n");
}

// A name the tool is given is taken from the caller's folder, as with every command-line tool;
// the program folder is where the working files are.
TEST(CliOutputFiles, PathsGivenAreTakenFromTheCallersFolder)
{
    TempFolder folder;
    TempFolder caller;
    ASSERT_EQ(runCli(folder.path(), {"valida", "1-3"}).status, 0);
    const std::vector<std::pair<QStringList, const char*>> casos = {
        {{"exporta-validadas", "--pdf", "lista.pdf"}, "lista.pdf"},
        {{"giro", "--pdf", "giro.pdf"}, "giro.pdf"},
        {{"emite", "--modelo", "12 cartelas por folha", "--inicial", "1", "--quantidade", "12", "--pdf",
          "f.pdf"},
         "f.pdf"},
        {{"empresas", "--pdf", "empresas.pdf"}, "empresas.pdf"},
        {{"barra", "0001300024", "--png", "barra.png"}, "barra.png"},
    };
    for (const auto& [args, name] : casos) {
        SCOPED_TRACE(name);
        const CliResult r = runCli(folder.path(), args, {}, {}, caller.path());
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(caller.exists(name));
        EXPECT_FALSE(folder.exists(name));
    }
    EXPECT_TRUE(folder.exists("VALIDADAS.CSV")); // the program's own files stay in its folder
    EXPECT_FALSE(caller.exists("VALIDADAS.CSV"));

    // A file to import and a record to check are read from the caller's folder too.
    QFile csv(caller.file("vendas.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("17;S\r\n");
    csv.close();
    const CliResult importa = runCli(folder.path(), {"importa", "vendas.csv"}, {}, {}, caller.path());
    EXPECT_EQ(importa.status, 0) << importa.err.toStdString();
    EXPECT_TRUE(runCli(folder.path(), {"validadas"}).out.contains("17;8888;0")); // the import lot
}

// Where the file cannot be made, the operator hears which file and why, in Portuguese.
TEST(CliOutputFiles, AnOutputThatCannotBeMadeIsNamedWithItsReason)
{
    TempFolder folder;
    ASSERT_EQ(runCli(folder.path(), {"valida", "1-3"}).status, 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("CARTGRAF.CSV"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("VALIDADAS.CSV"));
    const std::vector<std::pair<QStringList, const char*>> casos = {
        {{"cartgraf", "--inicial", "1", "--quantidade", "3"},
         "Não foi possível criar o arquivo CARTGRAF.CSV. Já existe uma pasta com esse nome."},
        {{"exporta-validadas"},
         "Não foi possível criar o arquivo VALIDADAS.CSV. Já existe uma pasta com esse nome."},
        {{"giro", "--pdf", "pf/o.pdf"}, "Não foi possível criar o arquivo o.pdf. A pasta não existe."},
        {{"barra", "12", "--png", "nada/b.png"},
         "Não foi possível criar o arquivo b.png. A pasta não existe."},
    };
    for (const auto& [args, message] : casos) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult r = runCli(folder.path(), args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    }
}

// An option the verb does not know, a value missing or a verb that does not exist is a wrong
// command line: status 2 with the usage, and nothing done.
TEST(CliOptions, UnknownOptionsAndVerbsEndWithTheUsage)
{
    TempFolder folder;
    ASSERT_EQ(runCli(folder.path(), {"valida", "1"}).status, 0);
    const CliResult sorteio = runCli(folder.path(), {"sorteio", "--pedras", "3,25", "--pedra-maoir"});
    EXPECT_EQ(sorteio.status, 2);
    EXPECT_TRUE(sorteio.err.startsWith("Opção desconhecida: --pedra-maoir\nUso: sorteio --pedras LISTA"))
        << sorteio.err.toStdString();
    EXPECT_TRUE(sorteio.out.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList({"Registro-*"}, QDir::Files), QStringList{}); // no draw ran

    const CliResult verbo = runCli(folder.path(), {"sortear"});
    EXPECT_EQ(verbo.status, 2);
    EXPECT_TRUE(verbo.err.contains("Verbo desconhecido: sortear\nUso: tombolaria-cli"))
        << verbo.err.toStdString();

    const CliResult semValor = runCli(folder.path(), {"giro", "--vezes"});
    EXPECT_EQ(semValor.status, 2);
    EXPECT_TRUE(semValor.err.startsWith("Falta o valor da opção --vezes.\nUso: giro"))
        << semValor.err.toStdString();

    // Every verb, with an option no verb has.
    const CliResult ajuda = runCli(folder.path(), {"ajuda"});
    ASSERT_EQ(ajuda.status, 0);
    // The verbs are the lines of the "Verbos:" list, up to the blank line after it ("ajuda" only
    // shows the text).
    QStringList verbs;
    bool naLista = false;
    for (const QString& line : ajuda.out.split('\n')) {
        if (line == "Verbos:")
            naLista = true;
        else if (line.trimmed().isEmpty())
            naLista = false;
        else if (naLista && line.startsWith("  "))
            verbs << line.trimmed().section(' ', 0, 0);
    }
    verbs.removeAll("ajuda");
    ASSERT_GE(verbs.size(), 18);
    for (const QString& verb : verbs) {
        SCOPED_TRACE(verb.toStdString());
        const CliResult r = runCli(folder.path(), {verb, "--opcao-estranha"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("Opção desconhecida: --opcao-estranha\nUso: " + verb))
            << r.err.toStdString();
    }
}

// Each option a verb's usage shows is one the tool knows for that verb.
TEST(CliOptions, EveryOptionTheUsageShowsIsKnown)
{
    TempFolder folder;
    const CliResult ajuda = runCli(folder.path(), {"ajuda"});
    ASSERT_EQ(ajuda.status, 0);
    int checked = 0;
    for (const QString& line : ajuda.out.split('\n')) {
        if (!line.startsWith("  ")) continue;
        const QString verb = line.trimmed().section(' ', 0, 0);
        // The options of the usage part (before its description).
        const QString usage = line.trimmed().section(QStringLiteral("  "), 0, 0);
        auto it = QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(usage);
        while (it.hasNext()) {
            const QString option = it.next().captured();
            SCOPED_TRACE((verb + ' ' + option).toStdString());
            // Given last: a switch passes the check, an option with a value misses its value.
            const CliResult r = runCli(folder.path(), {verb, option});
            EXPECT_FALSE(r.err.contains("Opção desconhecida")) << r.err.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);
}
