#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace
{

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs a copy of the tool in workDir with the user's data folder dataHome, without --pasta unless
// the arguments give it.
Outcome run(const QString& program, const QString& workDir, const QString& dataHome, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    p.start(program, args);
    p.waitForFinished(120000);
    Outcome r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// The tool as the package installs it (PREFIX/bin/tombolaria-cli) keeps its working files in the
// user's data folder, says so on the start that makes it, and still takes --pasta; the same tool
// run from the build tree works on the current folder, as the developers and the tests use it.
TEST(CliInstalled, WorksInTheUsersDataFolderUnlessGivenAnother)
{
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("usr/bin"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("atual"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("outra"));
    const QString installed = dir.file("usr/bin/tombolaria-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLARIA_CLI), installed));
    const QString dataHome = dir.file("dados");
    const QString data = dir.file("dados/tombolaria");
    const QString said = QStringLiteral("Os arquivos de trabalho ficam na pasta %1.").arg(data);

    // The help makes no folder.
    Outcome r = run(installed, dir.file("atual"), dataHome, {"ajuda"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("Códigos de saída:"));
    EXPECT_FALSE(QFileInfo::exists(data));

    r = run(installed, dir.file("atual"), dataHome, {"prepara"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(said)) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath("premios.cds")));
    EXPECT_TRUE(QDir(dir.file("atual")).isEmpty());

    r = run(installed, dir.file("atual"), dataHome, {"valida", "30-31"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(said)) << "said only once: " << r.err.toStdString();
    r = run(installed, dir.file("atual"), dataHome, {"validadas"});
    EXPECT_EQ(r.out, "30;;\n31;;\n") << r.err.toStdString();

    r = run(installed, dir.file("atual"), dataHome, {"--pasta", dir.file("outra"), "validadas"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.file("outra/premios.cds")));
    EXPECT_TRUE(QDir(dir.file("atual")).isEmpty());

    // From the build tree: the current folder, and the data folder is left alone.
    const TempFolder fresh;
    r = run(QStringLiteral(TOMBOLARIA_CLI), fresh.path(), fresh.file("dados"), {"prepara"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(fresh.exists("premios.cds"));
    EXPECT_FALSE(fresh.exists("dados"));
    EXPECT_FALSE(r.err.contains("Os arquivos de trabalho ficam")) << r.err.toStdString();
}

// A data folder that cannot be made: the tool says which and ends with status 1.
TEST(CliInstalled, ADataFolderThatCannotBeMadeEndsTheVerb)
{
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("usr/bin"));
    const QString installed = dir.file("usr/bin/tombolaria-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOMBOLARIA_CLI), installed));
    QFile blocker(dir.file("dados"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Outcome r = run(installed, dir.path(), dir.file("dados"), {"prepara"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("Não foi possível criar a pasta do programa %1.").arg(dir.file("dados/tombolaria"))))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("premios.cds")));
}
