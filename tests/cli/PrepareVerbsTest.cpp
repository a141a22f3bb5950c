/*
 * Runs the command-line tool's "prepara", "cartela" and "cartelas" verbs through runCli in
 * throwaway folders, and checks the exit status, standard output and standard error of each run.
 * Every test makes its own TempFolder. writeComplement seeds a complement work file holding card
 * 9000, which the card lookups need for that number to be found. The preparation tests cover
 * making the working files, moving an unreadable settings file aside, a path that is a folder, a
 * held program lock and a folder without write permission.
 */
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

// Stored by writeComplement and expected back unchanged by both card verbs, so this one constant
// ties the insert to the expected output.
const char* card9000 = "010203040516171819203132333446474849506162636465";

// Creates the complement file with a single record: number 9000 and card9000. A failing ASSERT
// here returns only from this helper, so the calling test goes on.
void writeComplement(const TempFolder& dir)
{
    auto f = store::WorkFile::create(dir.file(store::schemas::Compl91), store::schemas::complemento());
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->insert({9000, QString::fromLatin1(card9000)}));
}

} // namespace

TEST(CliPrepara, PreparesTheFolderLikeTheProgram)
{
    TempFolder dir;
    // The first run on an empty folder must make all eight files listed below.
    auto r = runCli(dir.path(), {"prepara"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    for (const char* name : {"premios.cds", "dados.cds", "empresas.cds", "Validadas.cds", "sorteadas.cds",
                             "parcial.cds", "Sorteio.cds", "RodaSorte.cds"})
        EXPECT_TRUE(dir.exists(name)) << name;

    // An unreadable settings file: moved aside, the operator's message on standard error, and
    // the preparation still succeeds.
    ASSERT_TRUE(QFile::remove(dir.file("premios.cds")));
    {
        QFile junk(dir.file("premios.cds"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // Filler bytes that the tool cannot read as its settings file, so the next run takes the
        // move-aside path.
        junk.write(QByteArray(600, 'x'));
    }
    r = runCli(dir.path(), {"prepara"});
    EXPECT_EQ(r.status, 0);
    // Only the prefix of the moved-aside name is checked. Standard output must stay empty, since
    // the notice goes to standard error alone.
    EXPECT_TRUE(r.err.contains("premios.cds.ilegivel-")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // A file that cannot be reached: status 1 and the reason.
    ASSERT_TRUE(QFile::remove(dir.file("dados.cds")));
    // A folder under the file's name makes the open itself fail. That gives status 1, unlike
    // unreadable content, which is only moved aside.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dados.cds"));
    r = runCli(dir.path(), {"prepara"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Não foi possível abrir o arquivo dados.cds.")) << r.err.toStdString();
}

TEST(CliPrepara, LeavesTheFilesOfARunningProgramAlone)
{
    TempFolder dir;
    QLockFile program(dir.file("tombolaria.lock"));
    // tryLock(0) returns at once. While this lock is held, the tool must refuse and make nothing,
    // so premios.cds stays absent.
    ASSERT_TRUE(program.tryLock(0));
    const auto r = runCli(dir.path(), {"prepara"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("O programa está aberto nesta pasta.")) << r.err.toStdString();
    EXPECT_FALSE(dir.exists("premios.cds"));
}

TEST(CliPrepara, AFolderThatCannotBeWrittenIsSaidPlainly)
{
    // The folder and its files lose their write permission. The super-user writes regardless of
    // permissions, so then the tool runs as the unprivileged user "nobody".
    QStringList runAs;
    // Only a super-user run needs the privilege drop. Without setpriv the test is skipped, because
    // running as root would write despite the permissions.
    if (geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv is needed to drop privileges";
        runAs = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    TempFolder dir;
    // "valida 5" first fills the folder with working files, so the verbs below meet existing
    // read-only files and not just an empty folder.
    ASSERT_EQ(runCli(dir.path(), {"valida", "5"}).status, 0);
    // Hidden files are included. This listing is compared at the end to show that no verb made or
    // removed a file.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : before)
        QFile::setPermissions(dir.file(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The folder keeps read and execute for everyone but loses write.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    for (const QStringList& verb :
         {QStringList{"validadas"}, QStringList{"prepara"}, QStringList{"valida", "6"}}) {
        SCOPED_TRACE(verb.join(' ').toStdString());
        QProcess p;
        // The runtime folder of this process belongs to its user; the tool makes its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        p.setProcessEnvironment(env);
        const QStringList cli = QStringList{TOMBOLARIA_CLI, "--pasta", dir.path()} + verb;
        // runAs is empty unless running as root, so the program started is then TOMBOLARIA_CLI
        // itself. Otherwise it is setpriv, with the tool and its arguments following.
        p.start((runAs + cli).first(), (runAs + cli).mid(1));
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1);
        // One message, with the system's reason between the brackets.
        EXPECT_TRUE(err.startsWith("Não é possível gravar na pasta do programa " + dir.path() + " ("))
            << err.toStdString();
        EXPECT_TRUE(
            err.endsWith("). O programa guarda nela os seus arquivos de trabalho: use uma pasta em que se "
                         "possa gravar.\n"))
            << err.toStdString();
        // A single newline means the message is one line and nothing else reached standard error.
        EXPECT_EQ(err.count('\n'), 1);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before); // nothing made or removed

    // Removing a folder's entries needs write permission on that folder, so the owner gets it back
    // before the folder is cleaned up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(CliCartela, PrintsACardOrSaysItIsMissing)
{
    // number is the verb's argument as text. complement says whether to seed card 9000. err is a
    // substring to find, and an empty one is not checked.
    struct Case {
        QString number;
        bool complement;
        int status;
        QString out;
        QString err;
    };
    // Cards 1 and 8999 print without a complement. 9000 is missing until the complement holds it.
    // 100000 is missing. "dez" fails as a non-integer, also with status 1.
    const std::vector<Case> cases{
        {"1", false, 0, "140503091528162522194338403746575352487266757467\n", ""},
        {"8999", false, 0, "041509121029163025174044393150604656536772647074\n", ""},
        {"9000", false, 1, "", "Cartela não encontrada"},
        {"9000", true, 0, QString::fromLatin1(card9000) + "\n", ""},
        {"100000", false, 1, "", "Cartela não encontrada"},
        {"dez", false, 1, "", "'dez' não é um valor inteiro válido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + (c.complement ? " with complement" : ""));
        // A fresh folder per case, so one case's complement never reaches the next.
        TempFolder dir;
        if (c.complement) writeComplement(dir);
        const auto r = runCli(dir.path(), {"cartela", c.number});
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        if (!c.err.isEmpty()) EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }
}

TEST(CliCartelas, OneLinePerExistingCard)
{
    TempFolder dir;
    writeComplement(dir);
    // Of 8998 to 9002, only 8998, 8999 and 9000 exist. Each line is the number padded to five
    // digits, a space, then the card.
    const auto r = runCli(dir.path(), {"cartelas", "8998", "9002"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3); // 9001 and 9002 do not exist
    // Only the number prefix of 8998 is checked.
    EXPECT_TRUE(lines[0].startsWith("08998 "));
    EXPECT_EQ(lines[1], "08999 041509121029163025174044393150604656536772647074");
    EXPECT_EQ(lines[2], "09000 " + QString::fromLatin1(card9000));
}
