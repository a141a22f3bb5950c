#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace store
{

// A working file made outside this program (the validation file of an auxiliary machine):
// opened read-only with the engine's defences on, so no code from its schema runs and a corrupt
// file fails cleanly. Never written.
class OutsideFile
{
public:
    // nullptr (reason in *error) when the file is missing or does not open as a database.
    static std::unique_ptr<OutsideFile> open(const QString& path, QString* error = nullptr);
    ~OutsideFile();
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    // The fields of its real table "registros" (a view will not do: it could compute rows
    // without end), in order; empty when there is no such table. False (reason in *error) when
    // the file cannot be read.
    bool fields(QStringList* names, QString* error = nullptr);
    qint64 count(); // -1 when the table cannot be read

    // One value as stored: its text and, when it is one, its value as a 32-bit integer.
    struct Cell {
        QString text;
        bool isInt = false;
        int value = 0;
    };
    // The rows of the given columns (quoted field names, or NULL), in file order; fn returns
    // false to stop. False on a read error.
    bool forEach(const QStringList& columns, const std::function<bool(const std::vector<Cell>&)>& fn);

private:
    OutsideFile() = default;
    sqlite3* m_db = nullptr;
};

} // namespace store
