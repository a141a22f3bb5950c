// Makes a manual page (roff, section 1) from a program's own help text, at build time, so that the
// page says exactly what "tombolaria --ajuda" and "tombolaria-cli ajuda" say.
//
//   gen_manpage VERSION OUTPUT PROGRAM [ARGUMENTS...]
//
// runs PROGRAM ARGUMENTS and reads its standard output, laid out as src/app/ProgramHelp.h tells:
// "NAME - what it is", "Uso: ...", sections ("Title:" at column 0), paragraphs (column 0), items
// ("  TERM  DESCRIPTION") and their continuations (deeper indentation).
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace
{

// Text as roff prints it: backslashes and minus signs escaped, no line read as a request.
QString roff(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

QString bold(const QString& text)
{
    return QStringLiteral("\\fB") + roff(text) + QStringLiteral("\\fR");
}

int fail(const QString& why)
{
    std::fprintf(stderr, "gen_manpage: %s\n", why.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return fail(QStringLiteral("uso: gen_manpage VERSAO SAIDA PROGRAMA [ARGUMENTOS...]"));
    const QString version = args.at(1);
    const QString output = args.at(2);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(args.at(3), args.mid(4));
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return fail(args.at(3) + QStringLiteral(" did not print its help"));
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));

    // First line: "name - what it is".
    const int dash = lines.first().indexOf(QStringLiteral(" - "));
    if (dash <= 0) return fail(QStringLiteral("the help does not start with \"NAME - description\""));
    const QString name = lines.first().left(dash);

    QString page;
    QTextStream out(&page);
    out << ".\\\" -*- coding: UTF-8 -*-\n"
        << ".\\\" Made at build time from the output of \"" << name << ' '
        << args.mid(4).join(QLatin1Char(' ')) << "\"; do not edit.\n"
        << ".TH " << name.toUpper() << " 1 \"\" \"Tombolaria " << version << "\" \"Manual do Tombolaria\"\n"
        << ".nh\n" // the typesetter's hyphenation is for English
        << ".ad l\n"
        << ".SH NOME\n"
        << roff(name) << " \\- " << roff(lines.first().mid(dash + 3)) << '\n';

    static const QRegularExpression item(QStringLiteral("^  (\\S.*?)(?: {2,}(\\S.*))?$"));
    static const QRegularExpression heading(QStringLiteral("^(\\S[^:]*):$"));
    bool described = false;   // the description section is opened before the first paragraph
    bool inParagraph = false; // lines at column 0 that follow each other make one paragraph
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool continues = inParagraph;
        inParagraph = false;
        if (line.trimmed().isEmpty()) continue;
        QRegularExpressionMatch m;
        if (line.startsWith(QLatin1String("Uso: "))) {
            const QString synopsis = line.mid(5);
            const int blank = synopsis.indexOf(QLatin1Char(' '));
            out << ".SH SINOPSE\n"
                << bold(synopsis.left(blank < 0 ? synopsis.size() : blank))
                << (blank < 0 ? QString() : roff(synopsis.mid(blank))) << '\n';
        } else if ((m = heading.match(line)).hasMatch()) {
            out << ".SH " << roff(m.captured(1).toUpper()) << '\n';
            described = true;
        } else if (line.startsWith(QLatin1String("    "))) {
            out << roff(line.trimmed()) << '\n'; // the item's description goes on
        } else if ((m = item.match(line)).hasMatch()) {
            out << ".TP\n" << bold(m.captured(1)) << '\n';
            if (m.hasCaptured(2)) out << roff(m.captured(2)) << '\n';
        } else if (!line.startsWith(QLatin1Char(' '))) {
            if (!described) out << ".SH DESCRIÇÃO\n";
            described = true;
            if (!continues) out << ".PP\n";
            out << roff(line) << '\n';
            inParagraph = true;
        } else {
            return fail(QStringLiteral("line %1 of the help has an unknown layout: %2").arg(i + 1).arg(line));
        }
    }
    out.flush();

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
    return 0;
}
