/*
 * Writes "CARTGRAFBE.CSV" for the print shops. The header has 24 positions, each with a number
 * column and three name columns. paraCadaCartela supplies each company card, and each card becomes
 * one Latin-1 line. Everything goes through QSaveFile, so only a complete file replaces the old
 * one. A failure from the card walk or from the file ends as one message naming the file.
 */
#include "extras/CartGrafBE.h"

#include "app/Messages.h"
#include "cards/CardRecord.h"
#include "extras/CartEmp.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QSaveFile>

namespace extras
{

QByteArray cartGrafBEHeader()
{
    QByteArray out = "Cartela;";
    for (int p = 1; p <= 24; ++p) {
        const QByteArray d = "D" + QByteArray::number(p);
        // The second name line of positions 3 to 9 goes by "NomeD31B" ... "NomeD91B" in the
        // print shops' merge templates.
        const QByteArray b = p >= 3 && p <= 9 ? "1B" : "B";
        // Position 3, for example, gives "D3;NomeD3A;NomeD31B;NomeD3C;".
        out += d + ";Nome" + d + "A;Nome" + d + b + ";Nome" + d + "C;";
    }
    out += "CBarra3of9_new\r\n";
    return out;
}

QString campoCsv(const QString& text)
{
    // Any one of the four characters is enough to quote the field: a;"b becomes "a;""b".
    for (QChar c : {QLatin1Char(';'), QLatin1Char('"'), QLatin1Char('\r'), QLatin1Char('\n')})
        if (text.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}

QByteArray linhaCartGrafBE(const CartelaEmpresa& c)
{
    // Made once and used both as the first field and inside the bar code text.
    const QByteArray cinco = cards::fiveDigits(c.numero).toLatin1();
    QByteArray line = cinco + ';';
    for (int p = 0; p < 24; ++p) {
        line += campoCsv(c.dezena[size_t(p)]).toLatin1() + ';';
        for (const QString& nome : c.nome[size_t(p)])
            line += campoCsv(nome).toLatin1() + ';';
    }
    line += '*' + cinco + "*\r\n";
    return line;
}

app::Outcome geraCartGrafBE(const QString& folder, store::WorkFile& tableCart,
                            const EventoEmpresarial& evento)
{
    app::Outcome o;
    const QString name = QLatin1String(CartGrafBECsv);
    QSaveFile file(QDir(folder).filePath(name));
    bool ok = file.open(QIODevice::WriteOnly);
    const QByteArray header = cartGrafBEHeader();
    ok = ok && file.write(header) == header.size();
    QString reason;
    // After the first failed write, ok stays false and later lines are skipped. A false return
    // from the walk gives the table's own error as the reason.
    if (ok && !paraCadaCartela(tableCart, evento, [&](const CartelaEmpresa& c) {
            const QByteArray line = linhaCartGrafBE(c);
            if (ok) ok = file.write(line) == line.size();
        })) {
        ok = false;
        reason = tableCart.lastError();
    }
    if (ok) ok = file.commit();
    if (!ok) {
        // The table's error, when there is one, is kept in preference to the file's.
        if (reason.isEmpty()) reason = file.errorString();
        file.cancelWriting();
        o.fail(app::fileCreateErrorMessage(name, reason), app::errorCaption());
    }
    return o;
}

} // namespace extras
