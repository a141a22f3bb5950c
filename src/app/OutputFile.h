#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

// Every file the program writes for the operator (a CSV, a PDF, a picture) is written through
// an OutputFile: the bytes go to a temporary file beside the target, every write, the flush and
// the sync to disk are checked, and only a whole file is renamed over the target. A failed or
// cancelled write removes the temporary file and leaves an older file of that name as it was.
namespace app
{

class OutputFile : public QIODevice
{
public:
    // path: where the finished file goes (relative names are taken from the current folder).
    explicit OutputFile(const QString& path);
    ~OutputFile() override; // a file neither committed nor cancelled is cancelled

    // Creates the temporary file. False (with the reason) when it cannot be made.
    bool open();
    // Flushes, syncs and closes the temporary file and renames it over the target. False when
    // anything failed on the way: the temporary file is gone and the target is as it was.
    bool commit();
    // Throws the written bytes away; the target stays as it was.
    void cancel();

    // Marks the write failed with the given reason (the writer found it cannot finish); commit
    // then fails.
    void fail(const QString& reason);

    bool failed() const { return !m_reason.isEmpty(); }
    // The target's name as the operator knows it (no folder).
    QString name() const;
    QString path() const { return m_path; }
    // The reason of the failure, in Portuguese.
    QString reason() const { return m_reason; }
    // "Não foi possível criar o arquivo NOME." followed by the reason.
    QString errorMessage() const;

    bool isSequential() const override { return true; }
    void close() override {} // finished by commit() or cancel(), never by a writer's close

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void failWith(int systemError, const QString& systemText);
    void discard();

    QString m_path;
    QString m_temporary;
    QFile m_file;
    QString m_reason;
    bool m_done = false;
};

// A temporary name beside path for a file written by another writer (a printer printing to a
// file): it begins with the target's name, so it sorts beside it.
QString temporaryNameFor(const QString& path);

// Puts a finished temporary file written by another writer in place of path: checks that it
// ends as expectedEnd says (a PDF's "%%EOF", say; nothing checked when empty), syncs it to disk
// and renames it over the target. False, with the Portuguese reason, when any step failed: the
// temporary file is removed and the target is as it was.
bool placeFinishedFile(const QString& temporary, const QString& path, const QByteArray& expectedEnd,
                       QString* reason);

} // namespace app
