#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support
{

// A fresh program folder for one test, removed afterwards.
class TempFolder
{
public:
    TempFolder() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    bool exists(const QString& name) const { return QFileInfo::exists(file(name)); }

private:
    QTemporaryDir m_dir;
};

// Runs tombolaria-cli with --pasta folder and the arguments (and the environment variables
// given on top of this process's), from workingFolder (by default the program folder itself, so
// relative names land there); collects output and status.
struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

inline CliResult runCli(const QString& folder, const QStringList& args, const QByteArray& input = {},
                        const QList<QPair<QString, QString>>& env = {}, const QString& workingFolder = {})
{
    QProcess p;
    const QString from = workingFolder.isEmpty() ? folder : workingFolder;
    if (QDir(from).exists()) p.setWorkingDirectory(from);
    if (!env.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : env)
            e.insert(name, value);
        p.setProcessEnvironment(e);
    }
    p.setProgram(QStringLiteral(TOMBOLARIA_CLI));
    p.setArguments(QStringList{QStringLiteral("--pasta"), folder} + args);
    p.start();
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    CliResult r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace testing_support
