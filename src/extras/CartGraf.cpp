/*
 * Writes the print-shop export "CARTGRAF.CSV". geraCartGraf reads and checks the three boxes and
 * cuts the range at the highest card number. It refuses when any number in the range has no card,
 * then writes through an OutputFile that is committed only when every write succeeded.
 * writeCartGraf emits a header naming p card slots, then one record per group of p consecutive
 * cards. Each card appears as five digits and its 24 two-character numbers, followed by a Code 39
 * text of the group's first card (and, with p of 2 or more, its last). Records are gathered in one
 * large buffer and written out about every 4 MiB.
 */
#include "extras/CartGraf.h"

#include "app/Messages.h"
#include "app/OutputFile.h"
#include "cards/CardTable.h"

#include <QDir>
#include <vector>

namespace extras
{

namespace
{

// The header's slot letters run from D (slot 0) to M (slot 9).
constexpr int MaxPorRegistro = 10;
// 4 << 20 = 4,194,304 bytes.
constexpr qsizetype FlushSize = 4 << 20; // a few writes for the whole table

// The five digits of a card number: the decimal text of number + 100000 without its first digit.
char* putFiveDigits(char* p, int n)
{
    // Fills the digits from the right and drops any above the fifth, e.g. 123 gives "00123".
    for (int i = 4; i >= 0; --i) {
        p[i] = char('0' + n % 10);
        n /= 10;
    }
    return p + 5;
}

// The card's five digits and its 24 numbers (as the record holds them, nothing for a card the
// table does not hold), each followed by ";". At most CardTextSize characters.
constexpr int CardTextSize = 6 + 3 * cards::NumbersPerCard;
char* putCard(char* p, int n, QByteArrayView record)
{
    p = putFiveDigits(p, n);
    *p++ = ';';
    const char* r = record.constData();
    const qsizetype size = record.size();
    // A full record holds two characters per number, copied straight across.
    if (size == cards::RecordLength) {
        for (int k = 0; k < cards::NumbersPerCard; ++k, p += 3, r += 2) {
            p[0] = r[0];
            p[1] = r[1];
            p[2] = ';';
        }
    } else {
        // A shorter record, including an empty one for a card the table lacks, copies what it has.
        // It still writes one ";" per number, so the columns stay in line: an empty record gives
        // 24 bare ";".
        for (qsizetype at = 0; at < cards::RecordLength; at += 2) {
            if (at < size) *p++ = r[at];
            if (at + 1 < size) *p++ = r[at + 1];
            *p++ = ';';
        }
    }
    return p;
}

// A refusal carries its one message through fail and the kind Refused; callers change the kind
// where needed.
CartGrafOutcome refusal(const QString& text, const QString& caption, app::Icon icon = app::Icon::Information)
{
    CartGrafOutcome o;
    o.kind = CartGrafOutcome::Kind::Refused;
    o.fail(text, caption, icon);
    return o;
}

// A start or quantity box: blanks removed, empty is 0; false when the text is not an integer.
bool readBox(const QString& typed, qint64* value)
{
    // Blanks are removed before parsing, so "1 000" reads as 1000.
    QString text = typed;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    int v = 0;
    if (!app::parseInteger(text, &v)) return false;
    *value = v;
    return true;
}

} // namespace

// For p = 2 the line is "CartelaD;D1;...;D24;CartelaE;E1;...;E24;CBarra3of9_new" followed by CR
// LF.
QByteArray cartGrafHeader(int p)
{
    QByteArray out;
    for (int slot = 0; slot < p; ++slot) {
        const char letter = char('D' + slot);
        out += "Cartela";
        out += letter;
        out += ';';
        for (int k = 1; k <= cards::NumbersPerCard; ++k) {
            out += letter;
            out += QByteArray::number(k);
            out += ';';
        }
    }
    out += "CBarra3of9_new\r\n";
    return out;
}

bool writeCartGraf(QIODevice& device, const cards::CardTable& cards, int first, int last, int p,
                   const std::function<void(int)>& progress)
{
    const QByteArray header = cartGrafHeader(p);
    // A short header write fails the whole export before any record is made.
    if (device.write(header) != header.size()) return false;

    // The records are made in a buffer written out whenever it is nearly full.
    std::vector<char> buffer(FlushSize + MaxPorRegistro * CardTextSize + 16);
    char* const start = buffer.data();
    char* at = start;
    // Resets the position before writing and reports whether every byte went out.
    const auto flush = [&] {
        const qint64 size = at - start;
        at = start;
        return device.write(start, size) == size;
    };
    // Counted in qint64, so that last - first + 1 cannot overflow int.
    const qint64 total = qint64(last) - first + 1;
    int shown = -1;
    int inLine = 0;
    int lineFirst = first;
    for (int n = first; n <= last; ++n) {
        if (progress) {
            // The percentage of cards done, reported only when it changes: a range of 1000 cards
            // gives 100 calls.
            const int percent = int((qint64(n) - first + 1) * 100 / total);
            if (percent != shown) {
                shown = percent;
                progress(percent);
            }
        }
        if (inLine == 0) lineFirst = n;
        at = putCard(at, n, cards.recordView(n));
        // A record closes after p cards, or at the last card, which leaves a shorter final group
        // when the range is not a multiple of p.
        if (++inLine == p || n == last) {
            *at++ = '*';
            // The bar code text is "*NNNNN*" for p = 1, and for p >= 2 first and last run
            // together. Cards 1 to 2 give "*0000100002*".
            at = putFiveDigits(at, lineFirst);
            if (p >= 2) at = putFiveDigits(at, n);
            for (char c : {'*', ';', '\r', '\n'})
                *at++ = c;
            inLine = 0;
            // The buffer has FlushSize bytes plus room for one full record (10 cards, then at most
            // 15 bytes of bar code and line end), so a record started below FlushSize always fits.
            // It is flushed only between records.
            if (at - start >= FlushSize && !flush()) return false;
        }
    }
    // Writes what is left, which may be nothing.
    return flush();
}

CartGrafOutcome geraCartGraf(const cards::CardTable& cards, const QString& folder,
                             const CartGrafRequest& request, const std::function<void(int)>& progress)
{
    int p = 1;
    // Text that is not an integer means 1 card per record, above 10 is cut to 10, and below 1 is
    // refused.
    if (app::parseInteger(request.porRegistro, &p)) {
        if (p > MaxPorRegistro) p = MaxPorRegistro;
        if (p < 1)
            return refusal(QStringLiteral("O número de cartelas por registro deve ser de 1 a 10."),
                           QStringLiteral("Cartelas por registro inválido"));
    } else {
        p = 1;
    }

    qint64 s = 0;
    qint64 q = 0;
    if (!readBox(request.inicial, &s))
        return refusal(app::invalidIntegerMessage(request.inicial), app::errorCaption(), app::Icon::Error);
    if (!readBox(request.quantidade, &q))
        return refusal(app::invalidIntegerMessage(request.quantidade), app::errorCaption(), app::Icon::Error);

    if (p >= 2) {
        // A record always starts a sheet of p cards: cards j·p+1 to j·p+p.
        const qint64 rs = ((s % p) + p) % p;
        if (rs != 1)
            return refusal(
                QStringLiteral("A cartela inicial deve ser o inicio de multiplo de %1. Pode ser %2 "
                               "por exemplo.")
                    .arg(p)
                    .arg(s - rs + 1),
                QStringLiteral("Cartela inicial inválida"));
        // With p = 4 and q = 10, 12 is suggested.
        if (q % p != 0)
            return refusal(QStringLiteral("A quantidade deve multiplo de %1. Pode ser %2 por exemplo.")
                               .arg(p)
                               .arg((q / p) * p + p),
                           QStringLiteral("Quantidade inválida"));
    }
    // An empty box and a "0" both read as 0 here.
    if (s == 0 || q == 0) {
        // Nothing to write: say which box is missing.
        CartGrafOutcome o =
            refusal(s == 0 && q == 0
                        ? QStringLiteral("Defina a cartela inicial e a quantidade de cartelas a exportar.")
                    : s == 0 ? QStringLiteral("Defina a cartela inicial.")
                             : QStringLiteral("Defina a quantidade de cartelas a exportar."),
                    QStringLiteral("Nada a exportar"));
        o.kind = CartGrafOutcome::Kind::Nothing;
        return o;
    }
    if (s < 0 || q < 0)
        return refusal(QStringLiteral("A cartela inicial e a quantidade devem ser positivas."),
                       QStringLiteral("Valores inválidos"));

    // Both ends are cut at MaxCardNumber. s + q - 1 is computed in qint64, so it cannot overflow
    // before the cut.
    const int first = int(std::min<qint64>(s, cards::MaxCardNumber));
    const int last = int(std::min<qint64>(s + q - 1, cards::MaxCardNumber));
    // A number without a card would go to the print shop as an empty card.
    if (const QString missing = cards.missingCardsMessage(first, last); !missing.isEmpty())
        return refusal(missing, cards::missingCardsCaption());

    app::OutputFile file(QDir(folder).filePath(QLatin1String(CartGrafCsv)));
    // Short-circuit: no write after a failed open, and no commit after a failed write.
    bool ok = file.open() && writeCartGraf(file, cards, first, last, p, progress);
    if (ok) ok = file.commit();
    if (!ok) {
        // Cancelled, so the temporary file goes and any earlier file keeps its name and content.
        file.cancel();
        CartGrafOutcome o = refusal(file.errorMessage(), app::errorCaption(), app::Icon::Error);
        o.kind = CartGrafOutcome::Kind::Failed;
        return o;
    }
    // The range actually written, after the cut, is returned for the caller to report.
    CartGrafOutcome o;
    o.kind = CartGrafOutcome::Kind::Written;
    o.first = first;
    o.last = last;
    o.porRegistro = p;
    return o;
}

} // namespace extras
