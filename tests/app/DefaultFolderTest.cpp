#include "app/DefaultFolder.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace
{

// The user's data folder of this test: XDG_DATA_HOME and the program's name, put back afterwards.
class DataHome
{
public:
    explicit DataHome(const QString& path)
        : m_oldHome(qgetenv("XDG_DATA_HOME")), m_oldName(QCoreApplication::applicationName())
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
        QCoreApplication::setApplicationName(QStringLiteral("tombolaria"));
    }
    ~DataHome()
    {
        if (m_oldHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldHome);
        QCoreApplication::setApplicationName(m_oldName);
    }

private:
    QByteArray m_oldHome;
    QString m_oldName;
};

} // namespace

// The program tells its installed copy (PREFIX/bin) from the one in a build tree, whose top folder,
// where the executables are made, holds CMakeCache.txt.
TEST(DefaultFolder, TellsAnInstalledProgramFromABuildTree)
{
    TempFolder dir;
    for (const char* sub : {"usr/bin", "usr/local/bin", "build", "bin", "out/bin"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(sub)));
    QFile cache(dir.file("bin/CMakeCache.txt")); // a build folder that happens to be called bin
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    cache.close();

    const std::pair<const char*, bool> cases[] = {
        {"usr/bin", true}, {"usr/local/bin", true}, {"out/bin", true}, {"build", false}, {"bin", false},
    };
    for (const auto& [sub, installed] : cases)
        EXPECT_EQ(app::runsInstalled(dir.file(QString::fromLatin1(sub))), installed) << sub;
}

TEST(DefaultFolder, InstalledUsesTheUsersDataFolderAndSaysSoOnlyWhenItMakesIt)
{
    TempFolder dir;
    const DataHome home(dir.file("dados"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("usr/bin"));
    const QString expected = dir.file("dados/tombolaria");

    const app::DefaultFolder first = app::defaultProgramFolder(dir.file("usr/bin"));
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.path, expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(first.message,
              QStringLiteral("Os arquivos de trabalho ficam na pasta %1. Para usar outra pasta, "
                             "inicie com --pasta PASTA.")
                  .arg(expected));

    const app::DefaultFolder second = app::defaultProgramFolder(dir.file("usr/bin"));
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.path, expected);
    EXPECT_TRUE(second.message.isEmpty()) << second.message.toStdString();

    // From a build tree: the current folder, and nothing is made in the data folder.
    const TempFolder other;
    const DataHome otherHome(other.file("dados"));
    const app::DefaultFolder built = app::defaultProgramFolder(dir.file("build-x"));
    EXPECT_EQ(built.path, QDir::currentPath());
    EXPECT_TRUE(built.message.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(other.file("dados")));
}

TEST(DefaultFolder, AFolderThatCannotBeMadeIsToldWithItsName)
{
    TempFolder dir;
    QFile blocker(dir.file("dados")); // a file where the data folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DataHome home(dir.file("dados"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("usr/bin"));

    const app::DefaultFolder d = app::defaultProgramFolder(dir.file("usr/bin"));
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.message.startsWith(
        QStringLiteral("Não foi possível criar a pasta do programa %1.").arg(dir.file("dados/tombolaria"))))
        << d.message.toStdString();
    EXPECT_GT(d.message.size(), QStringLiteral("Não foi possível criar a pasta do programa %1.")
                                    .arg(dir.file("dados/tombolaria"))
                                    .size()); // with the reason
}
