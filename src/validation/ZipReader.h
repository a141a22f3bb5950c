#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

typedef struct zip zip_t;

namespace validation
{

// A zip archive read from memory, for spreadsheet files from outside. Refuses what a hostile
// file could use against us: archives that are not well formed, entries whose data overlap
// (or overlap the central directory), and entries that inflate beyond their declared size,
// beyond a fixed ratio to their compressed size, or beyond a total for the whole archive.
class ZipReader
{
public:
    static constexpr qint64 MaxArchiveBytes = 64ll << 20;   // the file itself
    static constexpr qint64 MaxInflatedBytes = 200ll << 20; // all entries read, together
    static constexpr qint64 MaxRatio = 250;                 // inflated : compressed, per entry
    static constexpr int MaxEntries = 10000;

    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The data is kept for the reader's life. False (reason in error()) when refused.
    bool open(const QByteArray& data);

    bool has(const QString& name) const;
    // A sequential device inflating the entry; nullptr when it is absent. Reading fails (and
    // error() says why) when a limit above is passed or the data are corrupt.
    std::unique_ptr<QIODevice> entry(const QString& name);
    // An entry read whole (for the small ones), with the same limits; empty on failure.
    QByteArray readAll(const QString& name, qint64 maxBytes);

    QString error() const { return m_error; }
    void setError(const QString& e)
    {
        if (m_error.isEmpty()) m_error = e;
    }
    qint64 inflated() const { return m_inflated; }
    void addInflated(qint64 n) { m_inflated += n; }

private:
    bool checkLayout();

    QByteArray m_data;
    zip_t* m_zip = nullptr;
    QString m_error;
    qint64 m_inflated = 0;
};

} // namespace validation
