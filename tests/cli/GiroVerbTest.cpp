/*
 * Checks the "giro" verb, which draws validated cards one at a time, writes one line per draw, and
 * can print the list to a PDF. Cards are validated first with "valida" and "lote" in the same
 * folder. The test then asks for more draws than there are cards, to check that each card is drawn
 * once and that running out ends with status 1 after the lines drawn so far. It also checks that
 * zero draws still make a one-page PDF, and that a non-numeric count is a usage error.
 */
#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

TEST(CliGiro, DrawsEachValidatedCardOnceAndPrintsTheList)
{
    TempFolder dir;
    // With nothing validated the verb refuses with status 1 and prints no lines.
    auto r = runCli(dir.path(), {"giro"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("Não há cartelas validadas para sortear.\n"));
    EXPECT_EQ(r.out, QString());

    ASSERT_EQ(runCli(dir.path(), {"valida", "42"}).status, 0);
    ASSERT_EQ(runCli(dir.path(), {"lote", "7", "120", "121"}).status, 0);
    // Four draws are asked of three validated cards. The three lines are still printed, and the
    // run ends with status 1 and the message that all cards are drawn.
    r = runCli(dir.path(), {"giro", "--vezes", "4", "--pdf", dir.file("giro.pdf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("Todas as cartelas validadas já foram sorteadas.\n"));
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    // Each line starts with its place in the draw, 1 to 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("%1;").arg(i + 1))) << lines[i].toStdString();
    // The draw order is dropped and the rest sorted, so the check below does not depend on which
    // card came out first.
    const QStringList drawn = [&] {
        QStringList rest;
        for (const QString& l : lines)
            rest << l.section(QLatin1Char(';'), 1);
        rest.sort();
        return rest;
    }();
    // Card 42, validated alone, has both later fields empty. The lot's cards 120 and 121 carry 7
    // and then 1 or 2.
    EXPECT_EQ(drawn, (QStringList{"00042;;", "00120;7;1", "00121;7;2"}));

    const QString text = testing_support::pdfText(dir.file("giro.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Giro da Sorte")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
    EXPECT_TRUE(text.contains(QStringLiteral("00121")));

    // Every run starts a new list; an empty list still prints its page.
    r = runCli(dir.path(), {"giro", "--vezes", "0", "--pdf", dir.file("vazio.pdf")});
    // Zero draws is a success: no lines, and a PDF of one page.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(testing_support::pdfPageCount(dir.file("vazio.pdf")), 1);

    // A count that is not a number is a wrong command line, status 2.
    EXPECT_EQ(runCli(dir.path(), {"giro", "--vezes", "abc"}).status, 2);
}
