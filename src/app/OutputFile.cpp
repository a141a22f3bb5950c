#include "app/OutputFile.h"

#include "app/FileErrors.h"
#include "app/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace app
{

namespace
{

// Writes what the system still holds of the file to the disk. False (errno set) when the disk
// refused it.
bool syncToDisk(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

// After a rename the folder's entry is on disk too, so a power cut keeps the new file.
void syncFolder(const QString& folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Replaces path by temporary in one step (the old file stays whole until then). False with the
// system's error number.
bool renameOver(const QString& temporary, const QString& path, int* systemError, QString* systemText)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporary).toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (!ec) return true;
    *systemError = ec.value();
    *systemText = QString::fromLocal8Bit(ec.message().c_str());
    return false;
}

// A reason for a target that cannot be written at all, known before anything is written.
QString targetReason(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir()) return folderHoldsNameReason();
    if (!target.absoluteDir().exists()) return missingFolderReason();
    return QString();
}

} // namespace

QString temporaryNameFor(const QString& path)
{
    static std::atomic<int> counter{0};
    return path + QStringLiteral(".%1-%2.parcial").arg(QCoreApplication::applicationPid()).arg(++counter);
}

OutputFile::OutputFile(const QString& path) : m_path(path) {}

OutputFile::~OutputFile()
{
    if (!m_done) discard();
}

QString OutputFile::name() const
{
    return QFileInfo(m_path).fileName();
}

QString OutputFile::errorMessage() const
{
    return fileCreateErrorMessage(name(), m_reason);
}

void OutputFile::fail(const QString& reason)
{
    if (m_reason.isEmpty()) m_reason = reason.isEmpty() ? diskErrorReason() : reason;
}

void OutputFile::failWith(int systemError, const QString& systemText)
{
    if (systemError == 0 && m_file.error() == QFileDevice::ResourceError) systemError = ENOSPC;
    fail(fileErrorReason(systemError, systemText));
}

bool OutputFile::open()
{
    m_done = false;
    m_reason.clear();
    const QString before = targetReason(m_path);
    if (!before.isEmpty()) {
        fail(before);
        return false;
    }
    // A name no other write uses at the same time; a leftover of that name is never reused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = temporaryNameFor(m_path);
        m_file.setFileName(m_temporary);
        errno = 0;
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return true;
        }
        if (!QFileInfo::exists(m_temporary)) break;
    }
    failWith(errno, m_file.errorString());
    m_temporary.clear();
    return false;
}

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    if (failed() || !m_file.isOpen()) return -1;
    errno = 0;
    const qint64 written = m_file.write(data, size);
    if (written != size) {
        // A short write is a full disk as well: the rest found no room.
        failWith(errno ? errno : ENOSPC, m_file.errorString());
        return -1;
    }
    return written;
}

bool OutputFile::commit()
{
    if (m_done) return !failed();
    if (!m_file.isOpen() && !failed()) fail(diskErrorReason());
    if (!failed()) {
        errno = 0;
        if (!m_file.flush())
            failWith(errno ? errno : ENOSPC, m_file.errorString());
        else if (errno = 0; !syncToDisk(m_file.handle()))
            failWith(errno, m_file.errorString());
    }
    if (m_file.isOpen()) {
        m_file.close();
        if (!failed() && m_file.error() != QFileDevice::NoError) failWith(errno, m_file.errorString());
    }
    if (!failed()) {
        int systemError = 0;
        QString systemText;
        if (renameOver(m_temporary, m_path, &systemError, &systemText)) {
            m_done = true;
            QIODevice::close();
            syncFolder(QFileInfo(m_path).absolutePath());
            return true;
        }
        // The target became a folder, or the folder went away, while the file was written.
        const QString known = targetReason(m_path);
        fail(known.isEmpty() ? fileErrorReason(systemError, systemText) : known);
    }
    discard();
    return false;
}

void OutputFile::cancel()
{
    discard();
}

void OutputFile::discard()
{
    m_done = true;
    if (m_file.isOpen()) m_file.close();
    if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
    m_temporary.clear();
    if (QIODevice::isOpen()) QIODevice::close();
}

bool placeFinishedFile(const QString& temporary, const QString& path, const QByteArray& expectedEnd,
                       QString* reason)
{
    auto failed = [&](const QString& why) {
        QFile::remove(temporary);
        if (reason) *reason = why;
        return false;
    };
    QFile file(temporary);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite)) return failed(fileErrorReason(errno, file.errorString()));
    if (!expectedEnd.isEmpty()) {
        // A writer that ran out of room leaves a file that stops short of its end.
        const qint64 size = file.size();
        const qint64 tail = std::min<qint64>(size, expectedEnd.size() + 16);
        if (!file.seek(size - tail) || !file.read(tail).trimmed().endsWith(expectedEnd))
            return failed(diskFullReason());
    }
    errno = 0;
    if (!syncToDisk(file.handle())) return failed(fileErrorReason(errno, file.errorString()));
    file.close();
    const QString before = targetReason(path);
    if (!before.isEmpty()) return failed(before);
    int systemError = 0;
    QString systemText;
    if (!renameOver(temporary, path, &systemError, &systemText))
        return failed(fileErrorReason(systemError, systemText));
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace app
