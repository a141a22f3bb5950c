/*
 * Writes the company-bingo merge file: a header, then one line per card. Each card line holds its
 * five-digit number, each of the 24 numbers followed by its three company name lines, and the
 * number between asterisks for the barcode, all in Windows-1252 with CRLF line ends.
 * geraCartGrafBE first refuses to write if any company whose ball is on a card has a name the code
 * page cannot hold, and it lists each such company. Otherwise the file is committed only when
 * every line was written, and cancelled on any failure.
 */
#include "empresarial/CartGrafBE.h"

#include "app/Messages.h"
#include "app/OutputFile.h"
#include "cards/CardRecord.h"
#include "empresarial/CartEmp.h"
#include "empresarial/EventoEmpresarial.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QStringList>
#include <map>
#include <set>

namespace empresarial
{

QByteArray cartGrafBEHeader()
{
    // Each position p adds "Dp;NomeDpA;NomeDpB;NomeDpC;". For example, position 2 adds
    // "D2;NomeD2A;NomeD2B;NomeD2C;", while position 3 adds "D3;NomeD3A;NomeD31B;NomeD3C;".
    QByteArray out = "Cartela;";
    for (int p = 1; p <= 24; ++p) {
        const QByteArray d = "D" + QByteArray::number(p);
        // The second name line of positions 3 to 9 goes by "NomeD31B" ... "NomeD91B" in the
        // print shops' merge templates.
        const QByteArray b = p >= 3 && p <= 9 ? "1B" : "B";
        out += d + ";Nome" + d + "A;Nome" + d + b + ";Nome" + d + "C;";
    }
    // The last column holds the asterisk-framed card number that linhaCartGrafBE writes.
    out += "CBarra3of9_new\r\n";
    return out;
}

// Quotes a field only when it holds a semicolon, a quote or a line break, and doubles any inner
// quotes. For example, a;"b becomes "a;""b".
QString campoCsv(const QString& text)
{
    for (QChar c : {QLatin1Char(';'), QLatin1Char('"'), QLatin1Char('\r'), QLatin1Char('\n')})
        if (text.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}

namespace
{

// The characters of Windows-1252's bytes 0x80 to 0x9F (0 where the byte holds none); every
// other byte stands for the character of the same number, as in Latin-1.
constexpr char16_t Windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in Windows-1252, or -1 when the code page has none for it.
int windows1252Byte(char32_t c)
{
    // ASCII and 0xA0 to 0xFF map to the byte of the same number, so only the characters of 0x80 to
    // 0x9F are searched in the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i)
        if (Windows1252High[i] != 0 && Windows1252High[i] == c) return 0x80 + i;
    return -1;
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the basic plane counts as one character
    // and gives a single '?'.
    for (char32_t c : text.toUcs4()) {
        const int b = windows1252Byte(c);
        // A character with no byte becomes '?'. geraCartGrafBE checks company names before
        // writing, so a name on a card is never changed this way without notice.
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

QString charactersOutsideWindows1252(const QString& text)
{
    QString out;
    for (char32_t c : text.toUcs4()) {
        if (windows1252Byte(c) >= 0) continue;
        const QString one = QString::fromUcs4(&c, 1);
        // Each character is listed once, in the order it first appears.
        if (!out.contains(one)) out += one;
    }
    return out;
}

QString windows1252Notice(const Empresa& empresa)
{
    QString bad;
    for (const QString& line : empresa.nome)
        for (const QChar& c : charactersOutsideWindows1252(line))
            if (!bad.contains(c)) bad += c;
    // An empty result means every name line of the company fits the code page.
    if (bad.isEmpty()) return QString();
    QStringList lines;
    for (const QString& line : empresa.nome)
        if (!line.isEmpty()) lines << app::printableText(line);
    // The notice gives the ball, the company's non-empty name lines joined by spaces, and the
    // characters that do not fit.
    return QStringLiteral("Pedra %1: \"%2\" (%3)").arg(empresa.pedra).arg(lines.join(QLatin1Char(' ')), bad);
}

QByteArray linhaCartGrafBE(const CartelaEmpresa& c)
{
    // The same text starts the line and, between asterisks, ends it as the barcode field.
    const QByteArray cinco = cards::fiveDigits(c.numero).toLatin1();
    QByteArray line = cinco + ';';
    for (int p = 0; p < 24; ++p) {
        // Fields are quoted before conversion, so the quote marks that campoCsv adds are plain
        // ASCII bytes.
        line += toWindows1252(campoCsv(c.dezena[size_t(p)])) + ';';
        for (const QString& nome : c.nome[size_t(p)])
            line += toWindows1252(campoCsv(nome)) + ';';
    }
    line += '*' + cinco + "*\r\n";
    return line;
}

app::Outcome geraCartGrafBE(const QString& folder, store::WorkFile& tableCart,
                            const EventoEmpresarial& evento)
{
    app::Outcome o;
    const QString name = QLatin1String(CartGrafBECsv);
    // A name the file cannot hold is told before anything is written, never changed in silence:
    // the companies whose balls are on the cards of the dataset.
    std::map<int, QString> notices;
    // Notices are built for every company, then kept only for balls that appear on some card. A
    // company with such a name that is on no card therefore does not stop the file.
    for (const Empresa& e : evento.empresas()) {
        const QString notice = windows1252Notice(e);
        if (!notice.isEmpty()) notices[e.pedra] = notice;
    }
    if (!notices.empty()) {
        std::set<int> onCards;
        paraCadaCartela(tableCart, evento, [&](const CartelaEmpresa& c) {
            for (const QString& d : c.dezena)
                if (notices.count(d.toInt())) onCards.insert(d.toInt());
        });
        if (!onCards.empty()) {
            QStringList lines;
            // The set holds balls in ascending order, so each notice is listed once, in ball
            // order.
            for (int pedra : onCards)
                lines << notices[pedra];
            o.fail(QStringLiteral("O arquivo %1 não foi gravado: estes nomes de empresas têm caracteres que "
                                  "o arquivo não comporta (Windows-1252).\n%2\nTroque esses caracteres e "
                                  "gere o arquivo de novo.")
                       .arg(name, lines.join(QLatin1Char('\n'))),
                   QStringLiteral("Nome de empresa"), app::Icon::Information);
            return o;
        }
    }

    app::OutputFile file(QDir(folder).filePath(name));
    bool ok = file.open();
    const QByteArray header = cartGrafBEHeader();
    // A short write counts as a failure.
    ok = ok && file.write(header) == header.size();
    if (ok && !paraCadaCartela(tableCart, evento, [&](const CartelaEmpresa& c) {
            const QByteArray line = linhaCartGrafBE(c);
            // After a failed write, the remaining lines are still built but no longer written.
            if (ok) ok = file.write(line) == line.size();
        })) {
        ok = false;
        // A file error already recorded is kept. Otherwise the read failure becomes the message,
        // trimmed in case lastError is empty.
        if (!file.failed())
            file.fail(QStringLiteral("Não foi possível ler as cartelas da emissão. %1")
                          .arg(tableCart.lastError())
                          .trimmed());
    }
    // The file is committed only if the header and every line were written; on any failure it is
    // cancelled and its error message becomes the outcome.
    if (ok) ok = file.commit();
    if (!ok) {
        file.cancel();
        o.fail(file.errorMessage(), app::errorCaption());
    }
    return o;
}

} // namespace empresarial
