/*
 * Holds every card as a fixed 48-character slot in one flat buffer plus a length per slot, so a
 * card's text is found by arithmetic on its number. fill clears the table, copies the built-in
 * cards, then lets the complement file overwrite slots by number. Afterwards the table is read to
 * test existence, to build refusal messages from runs of missing numbers, and to write a chosen
 * range into a new cards dataset.
 */
#include "cards/CardTable.h"

#include "cards/BuiltinCards.h"
#include "store/Schemas.h"
#include "store/Sql.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

namespace cards
{

// Every slot starts as 48 spaces with length 0, so no card exists until a load writes it.
CardTable::CardTable() : m_data(std::size_t(MaxCardNumber) * RecordLength, ' '), m_len(MaxCardNumber, 0) {}

void CardTable::clear()
{
    std::fill(m_data.begin(), m_data.end(), ' ');
    std::fill(m_len.begin(), m_len.end(), 0);
    m_complementFile.clear();
}

void CardTable::loadBuiltin()
{
    std::memcpy(m_data.data(), kBuiltinCards, std::size_t(BuiltinCardCount) * RecordLength);
    // Only the first 8999 lengths are set; the slots above keep what they held, which is empty
    // right after clear.
    std::fill(m_len.begin(), m_len.begin() + BuiltinCardCount, RecordLength);
}

bool CardTable::setRecord(int n, const QByteArray& text)
{
    return setRecord(n, text.constData(), int(text.size()));
}

bool CardTable::setRecord(int n, const char* text, int length)
{
    if (n < 1 || n > MaxCardNumber) return false;
    // Longer text is cut to 48 and shorter text is padded with spaces, while the stored length
    // keeps the real count: a 10-character text comes back later as those 10 characters.
    const int len = std::min<int>(length, RecordLength);
    char* slot = m_data.data() + std::size_t(n - 1) * RecordLength;
    std::memcpy(slot, text, std::size_t(len));
    std::memset(slot + len, ' ', std::size_t(RecordLength - len));
    m_len[std::size_t(n - 1)] = static_cast<unsigned char>(len);
    return true;
}

bool CardTable::exists(int n) const
{
    if (n < 1 || n > MaxCardNumber) return false;
    const std::size_t i = std::size_t(n - 1);
    const char* slot = m_data.data() + i * RecordLength;
    const int len = m_len[i];
    // Only the first two held characters are checked: a slot of length 1 is tested on one
    // character, and a slot of length 0 never exists.
    for (int c = 0; c < std::min(len, 2); ++c)
        if (slot[c] != ' ' && slot[c] != '\t') return true;
    return false;
}

QByteArray CardTable::record(int n) const
{
    if (n < 1 || n > MaxCardNumber) return QByteArray();
    const std::size_t i = std::size_t(n - 1);
    return QByteArray(m_data.data() + i * RecordLength, m_len[i]);
}

QByteArrayView CardTable::recordView(int n) const
{
    if (n < 1 || n > MaxCardNumber) return {};
    const std::size_t i = std::size_t(n - 1);
    return QByteArrayView(m_data.data() + i * RecordLength, m_len[i]);
}

int CardTable::existingCount() const
{
    int count = 0;
    for (int n = 1; n <= MaxCardNumber; ++n)
        count += exists(n) ? 1 : 0;
    return count;
}

CardTable::ComplementResult CardTable::loadComplement(const QString& folder)
{
    ComplementResult result;
    const QDir dir(folder);
    // The compl91 file is tried first and the compl51 file only when it is absent; with neither,
    // the result keeps its defaults and no complement name is stored.
    QString path = dir.filePath(QLatin1String(store::schemas::Compl91));
    if (!QFileInfo::exists(path)) {
        path = dir.filePath(QLatin1String(store::schemas::Compl51));
        if (!QFileInfo::exists(path)) return result;
    }
    result.fileName = QFileInfo(path).fileName();
    // The name is kept even when the file turns out unreadable, so missing-card messages then name
    // that file.
    m_complementFile = result.fileName;

    QString error;
    auto file = store::WorkFile::open(path, &error);
    if (!file || !file->hasField(QStringLiteral("Cartela")) || !file->hasField(QStringLiteral("Todas"))) {
        result.readable = false;
        result.error = file ? QStringLiteral("campos \"Cartela\" e \"Todas\" ausentes") : error;
        return result;
    }
    // Read straight from the statement into the slots: no per-record copies.
    const QString sql = store::sql::selectRows(
        {file->quotedField(QStringLiteral("Cartela")), file->quotedField(QStringLiteral("Todas"))}, {},
        {QStringLiteral("rowid")});
    store::Statement st(*file, sql);
    while (st.step()) {
        const store::Statement::Kind numberType = st.kind(0);
        int todasLength = 0;
        const char* todas = st.rawText(1, &todasLength);
        qint64 number = 0;
        // Numeric cells are taken as integers and text cells are parsed as decimals (0 when that
        // fails); any other kind leaves 0, so such rows are counted as skipped.
        if (numberType == store::Statement::Kind::Integer || numberType == store::Statement::Kind::Float) {
            number = st.int64Value(0);
        } else if (numberType == store::Statement::Kind::Text) {
            int textLength = 0;
            const char* text = st.rawText(0, &textLength);
            if (!store::parseDecimal(QString::fromUtf8(text, textLength), &number)) number = 0;
        }
        if (numberType == store::Statement::Kind::Null || number < 1 || number > MaxCardNumber || !todas ||
            todasLength == 0) {
            ++result.skipped;
            continue;
        }
        // setRecord cuts "Todas" to 48 characters; the number was checked to be in 1..99999 just
        // above.
        setRecord(int(number), todas, todasLength);
        ++result.applied;
    }
    // A step that stops before the end marks the file unreadable, but the records already applied
    // stay in the table.
    if (!st.finished()) {
        result.readable = false;
        result.error = file->lastError();
    }
    return result;
}

CardTable::ComplementResult CardTable::fill(const QString& folder)
{
    clear();
    loadBuiltin();
    return loadComplement(folder);
}

std::vector<std::pair<int, int>> CardTable::missingRuns(int first, int last) const
{
    std::vector<std::pair<int, int>> runs;
    // A 64-bit counter lets n pass last even when last is the largest int; numbers outside
    // 1..99999 fail exists and so count as missing.
    for (qint64 n = first; n <= last; ++n) {
        if (exists(int(n))) continue;
        // A number right after the last run extends it: missing 5, 6, 7 and 10 give (5,7) and
        // (10,10).
        if (!runs.empty() && runs.back().second == n - 1)
            runs.back().second = int(n);
        else
            runs.emplace_back(int(n), int(n));
    }
    return runs;
}

QString CardTable::missingCardsMessage(int first, int last) const
{
    const std::vector<std::pair<int, int>> runs = missingRuns(first, last);
    if (runs.empty()) return QString();
    constexpr std::size_t Shown = 10; // a table with holes everywhere would fill the screen
    QStringList parts;
    for (std::size_t i = 0; i < runs.size() && i < Shown; ++i)
        parts << (runs[i].first == runs[i].second
                      ? QString::number(runs[i].first)
                      : QStringLiteral("%1 a %2").arg(runs[i].first).arg(runs[i].second));
    QString list;
    // More than ten runs show the first ten followed by " e outras"; two to ten runs are joined
    // with commas and " e " before the last, as in "5, 9 e 9001 a 9012".
    if (runs.size() > Shown) {
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(" e outras");
    } else if (parts.size() > 1) {
        const QString lastPart = parts.takeLast();
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + lastPart;
    } else {
        list = parts.first();
    }
    // The singular wording is used only for a single run of one card.
    const bool one = runs.size() == 1 && runs[0].first == runs[0].second;
    const QString why =
        m_complementFile.isEmpty()
            ? QStringLiteral("falta o arquivo de cartelas complementares")
            : QStringLiteral("o arquivo de cartelas complementares %1 não %2")
                  .arg(m_complementFile, one ? QStringLiteral("a contém") : QStringLiteral("as contém"));
    return (one ? QStringLiteral("A cartela %1 não existe: %2.")
                : QStringLiteral("As cartelas %1 não existem: %2."))
        .arg(list, why);
}

QString missingCardsCaption()
{
    return QStringLiteral("Cartelas inexistentes");
}

bool buildCardsDataset(const CardTable& table, const QString& folder, int first, int last, QString* error)
{
    if (first < 1 || last > MaxCardNumber || first > last) {
        if (error) *error = QStringLiteral("Faixa de cartelas inválida: %1 a %2.").arg(first).arg(last);
        return false;
    }
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::Cartelas));
    auto file = store::WorkFile::create(path, store::schemas::cartelas(), error);
    if (!file) return false;
    store::Transaction t(*file);
    // The statement takes 25 values: the card number at 1 and numbers 1..24 at 2..25.
    store::Statement ins(*file, store::sql::insertRow(25));
    for (int n = first; n <= last; ++n) {
        const QByteArray rec = table.record(n);
        ins.bindInt(1, n);
        for (int k = 1; k <= NumbersPerCard; ++k)
            ins.bindText(k + 1, QString::fromLatin1(numberText(rec, k)));
        if (!ins.exec()) {
            if (error) *error = file->lastError();
            return false;
        }
    }
    if (!t.commit()) {
        if (error) *error = file->lastError();
        return false;
    }
    return true;
}

} // namespace cards
