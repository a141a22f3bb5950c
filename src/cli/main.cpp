/*
 * Runs one command of the tool. Verb objects constructed elsewhere add a name, a usage line and a
 * function to a shared map. main takes out the "--pasta" option, answers help, looks up the verb
 * and checks its "--" options against a fixed table. It then finds the folder and calls the verb
 * with a Context built over a Session on that folder. Wrong usage exits with 2, a folder that
 * cannot be used with 1, and otherwise the verb's own return value is the exit code.
 */
#include "app/DefaultFolder.h"
#include "app/Environment.h"
#include "cli/CliHelp.h"
#include "cli/Verbs.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <map>

namespace cli
{

namespace
{
struct Entry {
    QString usage;
    VerbFn fn;
};
// A function-local static is built on first use, so Verb objects constructed during static
// initialisation of other files can register whatever order those files are initialised in.
std::map<QString, Entry>& registry()
{
    static std::map<QString, Entry> r;
    return r;
}
} // namespace

Verb::Verb(const char* name, const char* usage, VerbFn fn)
{
    // Registering a name a second time replaces the earlier usage and function.
    registry()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usage), std::move(fn)};
}

const VerbFn* findVerb(const QString& name)
{
    auto it = registry().find(name);
    // The returned pointer stays valid while the entry stays in the map, because std::map never
    // moves its nodes on insertion.
    return it == registry().end() ? nullptr : &it->second.fn;
}

QStringList verbUsages()
{
    QStringList out;
    // std::map iterates in key order, so the usages come out sorted by verb name, not in
    // registration order.
    for (const auto& [name, e] : registry())
        out << e.usage;
    return out;
}

namespace
{

// The options each verb knows: those followed by a value, and the switches. Anything else that
// begins with "--" is a wrong command line. A new option of a verb is listed here too.
struct KnownOptions {
    QStringList valued;
    QStringList switches;
};

const KnownOptions& knownOptions(const QString& verb)
{
    static const std::map<QString, KnownOptions> known = {
        {"barra", {{"--png"}, {}}},
        {"cartgraf", {{"--inicial", "--quantidade", "--por-registro"}, {}}},
        {"emite",
         {{"--modelo", "--inicial", "--quantidade", "--quadros", "--pdf"},
          {"--rodape", "--primeiras", "--csv"}}},
        {"empresas", {{"--pdf"}, {}}},
        {"fechamento", {{"--pdf", "--csv"}, {}}},
        {"exporta-validadas", {{"--ordem", "--pdf"}, {}}},
        {"giro", {{"--vezes", "--pdf"}, {}}},
        {"lote", {{}, {"--sim"}}},
        {"sorteio",
         {{"--pedras", "--eletronico", "--padroes", "--linhas", "--colunas", "--bate-com", "--rodadas",
           "--painel", "--espera", "--relay", "--segredo"},
          {"--armadas", "--sem-desmarca", "--parcial", "--retoma", "--pedra-maior"}}},
        {"valida", {{}, {"--sim"}}},
        {"zera", {{}, {"--sim"}}},
    };
    // A verb missing from the table gets this empty set, so any argument of it that starts with
    // "--" is reported as unknown.
    static const KnownOptions none;
    const auto it = known.find(verb);
    return it == known.end() ? none : it->second;
}

} // namespace

// Returns an empty string when every option is known. The word after a valued option is skipped
// even if it starts with "--". For example, "emite --modelo" alone gives the missing-value
// message, and "emite --rodape --x" stops at "--x" as unknown.
QString checkOptions(const QString& verb, const QStringList& args)
{
    const KnownOptions& known = knownOptions(verb);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) continue;
        if (known.valued.contains(a)) {
            if (i + 1 >= args.size()) return QStringLiteral("Falta o valor da opção %1.").arg(a);
            ++i;
            continue;
        }
        if (!known.switches.contains(a)) return QStringLiteral("Opção desconhecida: %1").arg(a);
    }
    return QString();
}

QString verbUsage(const QString& verb)
{
    auto it = registry().find(verb);
    if (it == registry().end()) return QString();
    // The usage ends where its description begins, after two blanks.
    const QString& u = it->second.usage;
    // For example, a usage "verbo ARQ  does this" yields "verbo ARQ"; a usage without a double
    // blank is returned whole.
    const int end = int(u.indexOf(QLatin1String("  ")));
    return end < 0 ? u : u.left(end);
}

QString optionValue(const QStringList& args, const QString& name, const QString& fallback)
{
    // Only the first occurrence counts; a name that is the last argument has no value and gives
    // the fallback.
    const int i = args.indexOf(name);
    return (i >= 0 && i + 1 < args.size()) ? args.at(i + 1) : fallback;
}

bool hasFlag(const QStringList& args, const QString& name)
{
    // Matches the name anywhere, including where it stands as another option's value.
    return args.contains(name);
}

// Keeps the plain words in order: each valued option is dropped together with the word after it,
// and any other "--" word is dropped alone.
QStringList positional(const QStringList& args, const QStringList& valued)
{
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        if (valued.contains(args.at(i))) {
            ++i;
            continue;
        }
        if (args.at(i).startsWith(QLatin1String("--"))) continue;
        out << args.at(i);
    }
    return out;
}

} // namespace cli

int main(int argc, char** argv)
{
    // The painting verbs (PDF, pictures) need QtGui; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app::ensureRuntimeFolder();
    QGuiApplication app(argc, argv);
    // The installed tool shares the program's data folder (~/.local/share/tombolaria).
    QCoreApplication::setApplicationName(QStringLiteral("tombolaria"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // mid(1) drops the program's own path.
    QStringList args = app.arguments().mid(1);
    QString folder; // the default one is looked for once the verb is known
    // "--pasta" may stand anywhere; it and its value are taken out before the verb is read, so
    // neither is taken for the verb or checked as one of its options.
    const int p = args.indexOf(QStringLiteral("--pasta"));
    if (p >= 0) {
        if (p + 1 >= args.size()) {
            err << "Uso: tombolaria-cli [--pasta PASTA] VERBO [argumentos]\n";
            return 2;
        }
        folder = QDir(args.at(p + 1)).absolutePath();
        args.remove(p, 2);
    }
    // With no arguments the help goes to stderr with exit code 2; an explicit request prints it to
    // stdout with 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("ajuda")) {
        (args.isEmpty() ? err : out) << cli::helpText();
        return args.isEmpty() ? 2 : 0;
    }
    const QString verb = args.takeFirst();
    const cli::VerbFn* fn = cli::findVerb(verb);
    if (!fn) {
        err << "Verbo desconhecido: " << verb << "\n"
            << "Uso: tombolaria-cli [--pasta PASTA] VERBO [argumentos] (tombolaria-cli ajuda lista os "
               "verbos)\n";
        return 2;
    }
    const QString wrong = cli::checkOptions(verb, args);
    if (!wrong.isEmpty()) {
        err << wrong << "\nUso: " << cli::verbUsage(verb) << "\n";
        return 2;
    }
    // The default folder is looked for only after the verb and its options passed, so a wrong
    // command line never prints the folder search's messages.
    if (folder.isEmpty()) {
        const app::DefaultFolder d = app::defaultProgramFolder(QCoreApplication::applicationDirPath());
        if (!d.message.isEmpty()) err << d.message << "\n";
        if (!d.ok) return 1;
        folder = d.path;
    }
    if (!QDir(folder).exists()) {
        err << "Pasta inexistente: " << folder << "\n";
        return 1;
    }
    session::Session session(folder);
    cli::Context ctx{session, session.folder(), args, out, err};
    const int rc = (*fn)(ctx);
    // QTextStream buffers its output, so both streams are flushed before main returns the verb's
    // code.
    out.flush();
    err.flush();
    return rc;
}
