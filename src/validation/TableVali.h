#pragma once

#include "store/WorkFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace validation
{

// One validated card: its number, its lot and launch (empty for a card validated directly).
struct ValiRecord {
    int numero = 0;
    std::optional<int> lote;
    std::optional<int> lan;
    QByteArray numbers; // "N1".."N24" joined: 48 characters, or empty when the card was imported
};

// The validated set "Validadas.cds": one record per sold card, a unique key on "Numero".
// Every change is written at once; callers group the changes of one operation with a
// Transaction so that a finished operation is on disk as a whole.
class TableVali
{
public:
    // Opens the set in the folder, creating it empty (same layout) when the file is missing, and
    // makes sure it carries the unique index on "Numero". nullptr (reason in *error) on failure.
    static std::unique_ptr<TableVali> open(const QString& folder, QString* error = nullptr);
    ~TableVali();

    store::WorkFile& file() { return *m_file; }
    QString path() const { return m_file->path(); }

    bool contains(int numero);
    std::optional<ValiRecord> find(int numero);
    // Inserts a record; false when refused (the card is validated already) or on a write error.
    // record: the card's 48-character record ("N1".."N24" are its two-character pieces), or
    // empty to leave the numbers empty.
    bool insert(int numero, std::optional<int> lote, std::optional<int> lan,
                const QByteArray& record = QByteArray());
    bool remove(int numero);
    bool removeLot(int lote);
    bool clear();

    qint64 count();
    // The highest "Numero", 0 when the set is empty (the "last record" in card order).
    int lastNumero();
    // The highest "Lan" of a lot, 0 for a lot without records.
    int maxLan(int lote);

    enum class Order { Numero, LoteLan };
    // Records in card order, or in lot order ("Lote", then "Lan", then "Numero"; empty lots first,
    // together). With lot set, only that lot's records.
    std::vector<ValiRecord> records(Order order = Order::Numero, std::optional<int> lot = std::nullopt);
    bool forEach(const std::function<bool(const ValiRecord&)>& fn, Order order = Order::Numero,
                 std::optional<int> lot = std::nullopt);

    // Writes "N1".."N24" of every record from the given look-up (card number -> 48 characters).
    bool fillNumbers(const std::function<QByteArray(int)>& recordOf);

    QString lastError() const { return m_file->lastError(); }

private:
    explicit TableVali(std::unique_ptr<store::WorkFile> file);
    bool ensureUniqueIndex();

    std::unique_ptr<store::WorkFile> m_file;
    std::unique_ptr<store::Statement> m_find;
    std::unique_ptr<store::Statement> m_insert;
};

} // namespace validation
