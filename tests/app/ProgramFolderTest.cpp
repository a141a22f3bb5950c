#include "app/ProgramFolder.h"
#include "session/Session.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace
{

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

// Organisers coming from Windows name "Logo1.JPG" and type "logo1.jpg": the one look-up used for
// pictures, the draw files and the custom pattern finds the file whatever its letter case.
TEST(FindInFolder, FindsAFileWhateverItsLetterCase)
{
    TempFolder dir;
    touch(dir.file("Logo1.JPG"));
    touch(dir.file("TIPOSPER.CDS"));
    touch(dir.file("pedras.cds"));
    touch(dir.file("Pedras.cds"));                      // both exist: the exact name wins
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sorteio.cds")); // a folder is no file
    const std::pair<const char*, const char*> cases[] = {
        {"logo1.jpg", "Logo1.JPG"},     {"Logo1.JPG", "Logo1.JPG"},     {"tiposper.cds", "TIPOSPER.CDS"},
        {"Pedras.cds", "Pedras.cds"},   {"pedras.cds", "pedras.cds"},   {"nada.wav", "nada.wav"},
        {"sorteio.cds", "sorteio.cds"}, {"Sorteio.cds", "Sorteio.cds"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(app::findInFolder(dir.path(), QString::fromLatin1(asked)),
                  dir.file(QString::fromLatin1(found)))
            << asked;

    // The session finds the files of its folder the same way.
    const session::Session session(dir.path());
    EXPECT_EQ(session.file(QStringLiteral("LOGO1.jpg")), QDir(dir.path()).absoluteFilePath("Logo1.JPG"));
}
