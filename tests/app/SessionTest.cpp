#include "session/Session.h"
#include "store/Schemas.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

// Two sessions on two folders share nothing: each opens the validated set and the custom pattern
// of its own folder, fills its own card table and finds files in its own folder.
TEST(Session, EachSessionKeepsTheStateOfItsOwnFolder)
{
    testing_support::ServiceScope services;
    TempFolder a, b;
    session::Session one(a.path()), two(b.path());
    EXPECT_EQ(one.folder(), QDir(a.path()).absolutePath());

    ASSERT_TRUE(one.validated());
    ASSERT_TRUE(two.validated());
    ASSERT_TRUE(one.validated()->insert(42, 3, 1));
    EXPECT_TRUE(one.validated()->contains(42));
    EXPECT_FALSE(two.validated()->contains(42));
    // Closed and opened again, the set is the folder's file.
    one.closeValidated();
    EXPECT_TRUE(one.validated()->contains(42));

    ASSERT_TRUE(one.customPattern().open(one.folder()));
    ASSERT_TRUE(two.customPattern().open(two.folder()));
    std::array<bool, 24> corners{};
    corners[0] = corners[4] = corners[19] = corners[23] = true;
    ASSERT_TRUE(one.customPattern().grava(QStringLiteral("Cantos"), corners));
    EXPECT_EQ(one.customPattern().padrao().marcadas(), 4);
    EXPECT_EQ(two.customPattern().padrao().marcadas(), 0);
    EXPECT_EQ(draw::TiposPer::le(b.path())->marcadas(), 0);

    one.cards().loadBuiltin();
    EXPECT_TRUE(one.cards().exists(37));
    EXPECT_FALSE(two.cards().exists(37));

    QFile sound(b.file(QStringLiteral("Beep.WAV")));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    EXPECT_EQ(two.file(QStringLiteral("beep.wav")), b.file(QStringLiteral("Beep.WAV")));
    EXPECT_EQ(one.file(QStringLiteral("beep.wav")), QDir(a.path()).filePath(QStringLiteral("beep.wav")));
}
