/*
 * Wraps the working file of validated cards: open finds or creates it, checks that Numero, Lote,
 * Lan and N1..N24 are all present, and makes sure a unique index on Numero exists before handing
 * out the object. find and insert keep one prepared statement each for the object's life, while
 * every other query prepares its own statement per call. selectList and readRecord share one
 * column order (Numero, Lote, Lan, then N1..N24), so every row read goes through that pair.
 * forEach is the single scan that records, fillNumbers and outside exporters build on.
 */
#include "validation/TableVali.h"

#include "store/Schemas.h"
#include "store/Sql.h"

#include <QDir>
#include <QFileInfo>

namespace validation
{

namespace
{

// Quoted names N1..N24 in order; in a row built from selectList they sit at columns 3 to 26.
QStringList numberFields(store::WorkFile& f)
{
    QStringList cols;
    for (int k = 1; k <= 24; ++k)
        cols << f.quotedField(QStringLiteral("N%1").arg(k));
    return cols;
}

// The fields of a record, in the order readRecord reads them.
QStringList selectList(store::WorkFile& f)
{
    // Gives 27 columns; readRecord reads them by position, so any change here must be matched
    // there.
    return QStringList{f.quotedField(QStringLiteral("Numero")), f.quotedField(QStringLiteral("Lote")),
                       f.quotedField(QStringLiteral("Lan"))} +
           numberFields(f);
}

// Null Lote or Lan stay empty optionals, which keeps a directly validated card apart from lot 0.
ValiRecord readRecord(store::Statement& st)
{
    ValiRecord r;
    r.numero = st.intValue(0);
    if (!st.isNull(1)) r.lote = st.intValue(1);
    if (!st.isNull(2)) r.lan = st.intValue(2);
    bool any = false;
    QByteArray numbers;
    numbers.reserve(48);
    for (int k = 0; k < 24; ++k) {
        QByteArray piece = st.bytesValue(3 + k);
        if (!piece.isEmpty()) any = true;
        // Each piece is padded or cut to exactly two bytes, so "7" becomes "7 " and "123" becomes
        // "12", and the joined result is always 48 bytes.
        piece = piece.leftJustified(2, ' ', true);
        numbers += piece;
    }
    // When all 24 pieces are empty, as for an imported card, numbers stays empty instead of
    // holding 48 spaces.
    if (any) r.numbers = numbers;
    return r;
}

} // namespace

TableVali::TableVali(std::unique_ptr<store::WorkFile> file) : m_file(std::move(file)) {}

// The cached statements are released in the body, so both are gone before m_file, which they were
// prepared on, is destroyed.
TableVali::~TableVali()
{
    m_find.reset();
    m_insert.reset();
}

std::unique_ptr<TableVali> TableVali::open(const QString& folder, QString* error)
{
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::Validadas));
    std::unique_ptr<store::WorkFile> file;
    // An existing file is opened as it is; a missing one is created with the validadas layout.
    if (QFileInfo::exists(path))
        file = store::WorkFile::open(path, error);
    else
        file = store::WorkFile::create(path, store::schemas::validadas(), error);
    if (!file) return nullptr;
    // Only the first missing field is reported, and nothing is returned.
    for (const char* name : {"Numero", "Lote", "Lan"})
        if (!file->hasField(QLatin1String(name))) {
            if (error) *error = QStringLiteral("campo \"%1\" ausente").arg(QLatin1String(name));
            return nullptr;
        }
    for (int k = 1; k <= 24; ++k)
        if (!file->hasField(QStringLiteral("N%1").arg(k))) {
            if (error) *error = QStringLiteral("campo \"N%1\" ausente").arg(k);
            return nullptr;
        }
    // The constructor is private, so make_unique cannot reach it and plain new is used.
    std::unique_ptr<TableVali> t(new TableVali(std::move(file)));
    if (!t->ensureUniqueIndex()) {
        if (error) *error = t->lastError();
        return nullptr;
    }
    return t;
}

bool TableVali::ensureUniqueIndex()
{
    // Any unique index whose only column is "Numero" will do (the start-up preparation may have
    // given it its own name).
    store::WorkFile& f = *m_file;
    {
        // A returned row means a suitable index exists. The block ends the statement before the
        // transaction below starts.
        store::Statement st(f, store::sql::uniqueIndexOn(QStringLiteral("Numero")));
        if (st.step()) return true;
    }
    store::Transaction t(f);
    if (!t.ok()) return false;
    // A file put together elsewhere may hold a card twice: keep its first record.
    const QString numero = f.quotedField(QStringLiteral("Numero"));
    // Repeats must be gone before the index is built, because a unique index cannot be created
    // over duplicate values. If any step fails, the function returns without committing.
    if (!f.exec(store::sql::removeRepeats(numero))) return false;
    if (!f.exec(QLatin1String(store::schemas::ValidadasIndexSql))) return false;
    return t.commit();
}

std::optional<ValiRecord> TableVali::find(int numero)
{
    // Prepared on the first call and kept; parameter 1 is the Numero filter.
    if (!m_find)
        m_find = std::make_unique<store::Statement>(
            *m_file,
            store::sql::selectRows(selectList(*m_file), m_file->quotedField(QStringLiteral("Numero"))));
    // Resetting before binding and again after reading leaves the statement idle between calls.
    // Only the first matching row is read.
    m_find->reset();
    m_find->bindInt(1, numero);
    std::optional<ValiRecord> out;
    if (m_find->step()) out = readRecord(*m_find);
    m_find->reset();
    return out;
}

bool TableVali::contains(int numero)
{
    // Builds and then discards the full record.
    return find(numero).has_value();
}

bool TableVali::insert(int numero, std::optional<int> lote, std::optional<int> lan, const QByteArray& record)
{
    // The hot path of every validation: one statement kept for reuse, numbers bound as bytes.
    if (!m_insert) {
        auto st = std::make_unique<store::Statement>(*m_file, store::sql::insertRow(selectList(*m_file)),
                                                     store::Statement::Use::Often);
        // A statement that fails to prepare is not kept, so the next call tries again, and this
        // call returns false.
        if (st->ok()) m_insert = std::move(st);
    }
    if (!m_insert) return false;
    store::Statement& st = *m_insert;
    st.reset();
    st.bindInt(1, numero);
    if (lote) st.bindInt(2, *lote);
    if (lan) st.bindInt(3, *lan);
    // Example: a 5-byte record "01 02" binds N1="01", N2=" 0", N3="2" and stops at offset 6. An
    // empty record binds no number field.
    for (int k = 1; k <= 24; ++k) {
        const int at = 2 * k - 2;
        if (at >= record.size()) break;
        const int len = std::min<int>(2, int(record.size()) - at);
        st.bindUtf8(3 + k, record.constData() + at, len);
    }
    st.step();
    // A refused row, such as a repeated Numero, leaves the step unfinished, so done is false.
    // rewind readies the statement for the next insert.
    const bool done = st.finished();
    st.rewind();
    return done; // a failed step left its reason in the file's last error
}

bool TableVali::remove(int numero)
{
    store::Statement st(*m_file, store::sql::deleteWhere(m_file->quotedField(QStringLiteral("Numero"))));
    st.bindInt(1, numero);
    return st.exec();
}

bool TableVali::removeLot(int lote)
{
    // Deletes every record of the lot in one statement.
    store::Statement st(*m_file, store::sql::deleteWhere(m_file->quotedField(QStringLiteral("Lote"))));
    st.bindInt(1, lote);
    return st.exec();
}

bool TableVali::clear()
{
    return m_file->clear();
}

qint64 TableVali::count()
{
    return m_file->count();
}

int TableVali::lastNumero()
{
    store::Statement st(*m_file, store::sql::maxOf(m_file->quotedField(QStringLiteral("Numero"))));
    // A null result, as from an empty set, becomes 0.
    return st.step() && !st.isNull(0) ? st.intValue(0) : 0;
}

int TableVali::maxLan(int lote)
{
    // The second column is the filter, bound as parameter 1, so only rows of that lot count.
    store::Statement st(*m_file, store::sql::maxOf(m_file->quotedField(QStringLiteral("Lan")),
                                                   m_file->quotedField(QStringLiteral("Lote"))));
    st.bindInt(1, lote);
    return st.step() && !st.isNull(0) ? st.intValue(0) : 0;
}

bool TableVali::forEach(const std::function<bool(const ValiRecord&)>& fn, Order order, std::optional<int> lot)
{
    store::WorkFile& f = *m_file;
    const QString numero = f.quotedField(QStringLiteral("Numero"));
    const QString lote = f.quotedField(QStringLiteral("Lote"));
    const QString lan = f.quotedField(QStringLiteral("Lan"));
    // With lot set, the Lote filter takes parameter 1. The sort is Numero alone, or Lote, Lan,
    // Numero.
    const QString sql =
        store::sql::selectRows(selectList(f), lot ? lote : QString(),
                               order == Order::Numero ? QStringList{numero} : QStringList{lote, lan, numero});
    store::Statement st(f, sql);
    if (!st.ok()) return false;
    if (lot) st.bindInt(1, *lot);
    // fn returning false stops early and counts as success. Otherwise the result says whether the
    // scan reached its end, so a step error gives false.
    while (st.step())
        if (!fn(readRecord(st))) return true;
    return st.finished();
}

std::vector<ValiRecord> TableVali::records(Order order, std::optional<int> lot)
{
    std::vector<ValiRecord> out;
    // forEach's result is ignored, so on a read error the caller gets the records gathered up to
    // that point.
    forEach(
        [&](const ValiRecord& r) {
            out.push_back(r);
            return true;
        },
        order, lot);
    return out;
}

bool TableVali::fillNumbers(const std::function<QByteArray(int)>& recordOf)
{
    store::WorkFile& f = *m_file;
    std::vector<int> numbers;
    // All card numbers are gathered before the transaction and the update statement exist, so no
    // scan is open while rows are changed.
    forEach([&](const ValiRecord& r) {
        numbers.push_back(r.numero);
        return true;
    });
    QStringList sets;
    for (int k = 1; k <= 24; ++k)
        sets << f.quotedField(QStringLiteral("N%1").arg(k));
    store::Transaction t(f);
    if (!t.ok()) return false;
    // Parameters 1..24 set N1..N24, and parameter 25 is the Numero filter.
    store::Statement st(f, store::sql::updateWhere(sets, {f.quotedField(QStringLiteral("Numero"))}));
    for (int n : numbers) {
        const QByteArray rec = recordOf(n);
        st.reset();
        for (int k = 1; k <= 24; ++k) {
            // A record shorter than 48 bytes yields empty pieces at its end, and those parameters
            // are left unbound.
            const QByteArray piece = rec.mid(2 * k - 2, 2);
            if (!piece.isEmpty()) st.bindText(k, QString::fromLatin1(piece));
        }
        st.bindInt(25, n);
        // The first failed update returns without committing.
        if (!st.exec()) return false;
    }
    return t.commit();
}

} // namespace validation
