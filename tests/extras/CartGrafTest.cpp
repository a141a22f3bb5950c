/*
 * Tests the export of cards to the print shop's semicolon file. geraCartGraf checks the request's
 * three text boxes (start card, quantity, cards per record) against a card table. It then writes
 * the file into a folder and returns a CartGrafOutcome with a kind, messages and the range it
 * wrote. The expected bytes are built here from the same formula that fills the table, so
 * recordOf, cardText and header let each case state its whole file exactly. Refused and empty
 * requests and failed writes must all leave no file behind.
 */
#include "extras/CartGraf.h"
#include "cards/CardTable.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using extras::CartGrafOutcome;
using extras::CartGrafRequest;
using extras::geraCartGraf;
using testing_support::TempFolder;

namespace
{

// Card n's record: its 24 numbers are n mod 75 + k, kept as two digits, so each card differs.
QByteArray recordOf(int n)
{
    QByteArray r;
    for (int k = 1; k <= 24; ++k) {
        // v runs from 1 to 75, so two ASCII digits always suffice; for n = 1 and k = 1 it is 3,
        // stored as "03".
        const int v = (n + k) % 75 + 1;
        r += char('0' + v / 10);
        r += char('0' + v % 10);
    }
    return r;
}

// The expected text of a card inside a record: five digits, then its numbers, each with ";".
QByteArray cardText(int n)
{
    // Adding 100000 and dropping the leading digit pads to five digits: 37 gives "100037" and then
    // "00037". This holds for n up to 99999.
    QByteArray out = QByteArray::number(n + 100000).mid(1) + ';';
    const QByteArray r = recordOf(n);
    // Splits the 48-character record back into its 24 two-digit numbers, each followed by ';'.
    for (int k = 0; k < 24; ++k)
        out += r.mid(2 * k, 2) + ';';
    return out;
}

// A table holding cards 1..held only.
cards::CardTable tableUpTo(int held)
{
    cards::CardTable t;
    t.clear();
    for (int n = 1; n <= held; ++n)
        t.setRecord(n, recordOf(n));
    return t;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, so an export that was never written fails
    // the comparison instead of stopping the test.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray header(int p)
{
    return extras::cartGrafHeader(p);
}

} // namespace

TEST(CartGraf, HeaderGroups)
{
    const QByteArray one = header(1);
    EXPECT_EQ(one,
              "CartelaD;D1;D2;D3;D4;D5;D6;D7;D8;D9;D10;D11;D12;D13;D14;D15;D16;D17;D18;D19;D20;D21;D22;D23;"
              "D24;CBarra3of9_new\r\n");
    const QByteArray ten = header(10);
    EXPECT_TRUE(ten.startsWith(one.left(one.indexOf("CBarra"))));
    EXPECT_TRUE(ten.contains(";CartelaE;E1;E2;E3;E4;E5;"));
    EXPECT_TRUE(ten.contains(";CartelaM;M1;"));
    EXPECT_TRUE(ten.endsWith(";M24;CBarra3of9_new\r\n"));
    // Each group has 25 fields, each ended by ';' (the card column and its 24 numbers). The
    // barcode column ends with CRLF instead, so ten groups, D to M, give 250.
    EXPECT_EQ(ten.count(';'), 250);
}

TEST(CartGraf, ExactBytesOfSmallExports)
{
    const cards::CardTable table = tableUpTo(40);
    struct Case {
        const char* inicial;
        const char* quantidade;
        const char* porRegistro;
        int p; // slots in the header
        std::vector<std::vector<int>> lines;
        const char* barcodes[3];
    };
    // A record's barcode is its first and last card, each in five digits, between asterisks, or
    // just the one card when a record holds one. The header has one group for each card a record
    // holds after the cap, which is why the "25" case expects 10.
    const Case cases[] = {
        {"1", "3", "1", 1, {{1}, {2}, {3}}, {"*00001*;", "*00002*;", "*00003*;"}},
        {"11",
         "20",
         "10",
         10,
         {{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
         {"*0001100020*;", "*0002100030*;"}},
        {"1", "2", "2", 2, {{1, 2}}, {"*0000100002*;"}},
        // Ten cards per record at most; a box that is not a number means one; blanks are removed.
        {"21", "10", "25", 10, {{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}}, {"*0002100030*;"}},
        {" 3 7", "1", "abc", 1, {{37}}, {"*00037*;"}},
        {"39", "2", "2", 2, {{39, 40}}, {"*0003900040*;"}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        std::vector<int> percents;
        // The progress reports are collected so each case can check that the last one is 100.
        const CartGrafOutcome o = geraCartGraf(table, dir.path(), {c.inicial, c.quantidade, c.porRegistro},
                                               [&](int pc) { percents.push_back(pc); });
        ASSERT_EQ(o.kind, CartGrafOutcome::Kind::Written) << c.inicial << " " << o.messages.size();
        QByteArray expected = header(c.p);
        // Expected file: the header, then for each record the text of each card followed by its
        // barcode and CRLF.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            for (int n : c.lines[i])
                expected += cardText(n);
            expected += QByteArray(c.barcodes[i]) + "\r\n";
        }
        EXPECT_EQ(readAll(dir.file(extras::CartGrafCsv)), expected) << c.inicial << "/" << c.quantidade;
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.back(), 100);
    }
}

TEST(CartGraf, RangeCutAtTheHighestCard)
{
    cards::CardTable table;
    table.clear();
    // Only the top of the five-digit range is held, so the test needs no large table.
    for (int n = 99989; n <= 99999; ++n)
        table.setRecord(n, recordOf(n));
    TempFolder dir;
    // 99989..100008 asked, in records of 4: the last record holds the three cards left.
    const CartGrafOutcome o = geraCartGraf(table, dir.path(), {"99989", "20", "4"});
    ASSERT_EQ(o.kind, CartGrafOutcome::Kind::Written) << o.messages.size();
    // first and last give the range actually written, not the range asked for. Past 99999 the
    // range is cut, while missing cards below that limit are refused (see the 11 to 12 case
    // further down).
    EXPECT_EQ(o.first, 99989);
    EXPECT_EQ(o.last, 99999);
    // The header keeps four groups although the last record carries only three cards. That
    // record's barcode ends with its real last card, 99999.
    QByteArray expected = header(4);
    expected += cardText(99989) + cardText(99990) + cardText(99991) + cardText(99992) + "*9998999992*;\r\n";
    expected += cardText(99993) + cardText(99994) + cardText(99995) + cardText(99996) + "*9999399996*;\r\n";
    expected += cardText(99997) + cardText(99998) + cardText(99999) + "*9999799999*;\r\n";
    EXPECT_EQ(readAll(dir.file(extras::CartGrafCsv)), expected);
}

TEST(CartGraf, RefusalsWriteNothing)
{
    const cards::CardTable table = tableUpTo(10);
    struct Case {
        CartGrafRequest request;
        CartGrafOutcome::Kind kind;
        const char* text;
        const char* caption;
        app::Icon icon;
    };
    const auto info = app::Icon::Information;
    // The start must be 1 more than a multiple of the cards per record: 3 fails with 4 but 5
    // passes, so the second case is refused for its quantity 6 instead. Text that is not a number
    // gets the Error icon; every other message here uses Information.
    const Case cases[] = {
        {{"3", "8", "4"},
         CartGrafOutcome::Kind::Refused,
         "A cartela inicial deve ser o inicio de multiplo de 4. Pode ser 1 por exemplo.",
         "Cartela inicial inválida",
         info},
        {{"5", "6", "4"},
         CartGrafOutcome::Kind::Refused,
         "A quantidade deve multiplo de 4. Pode ser 8 por exemplo.",
         "Quantidade inválida",
         info},
        {{"1", "abc", "1"},
         CartGrafOutcome::Kind::Refused,
         "'abc' não é um valor inteiro válido.",
         "Erro",
         app::Icon::Error},
        {{"1x", "3", "1"},
         CartGrafOutcome::Kind::Refused,
         "'1x' não é um valor inteiro válido.",
         "Erro",
         app::Icon::Error},
        {{"1", "3", "0"},
         CartGrafOutcome::Kind::Refused,
         "O número de cartelas por registro deve ser de 1 a 10.",
         "Cartelas por registro inválido",
         info},
        {{"1", "3", "-2"},
         CartGrafOutcome::Kind::Refused,
         "O número de cartelas por registro deve ser de 1 a 10.",
         "Cartelas por registro inválido",
         info},
        {{"-4", "3", "1"},
         CartGrafOutcome::Kind::Refused,
         "A cartela inicial e a quantidade devem ser positivas.",
         "Valores inválidos",
         info},
        // Numbers without a card would reach the print shop as empty cards.
        {{"9", "4", "1"},
         CartGrafOutcome::Kind::Refused,
         "As cartelas 11 a 12 não existem: falta o arquivo de cartelas complementares.",
         "Cartelas inexistentes",
         info},
        {{"11", "1", "1"},
         CartGrafOutcome::Kind::Refused,
         "A cartela 11 não existe: falta o arquivo de cartelas complementares.",
         "Cartelas inexistentes",
         info},
        {{"", "3", "1"},
         CartGrafOutcome::Kind::Nothing,
         "Defina a cartela inicial.",
         "Nada a exportar",
         info},
        {{"1", "0", "1"},
         CartGrafOutcome::Kind::Nothing,
         "Defina a quantidade de cartelas a exportar.",
         "Nada a exportar",
         info},
        {{" ", "", "1"},
         CartGrafOutcome::Kind::Nothing,
         "Defina a cartela inicial e a quantidade de cartelas a exportar.",
         "Nada a exportar",
         info},
    };
    // Missing input gives Kind::Nothing rather than Refused. A box of blanks counts as empty and a
    // quantity of zero counts as missing; ok stays false either way.
    for (const Case& c : cases) {
        TempFolder dir;
        const CartGrafOutcome o = geraCartGraf(table, dir.path(), c.request);
        EXPECT_EQ(o.kind, c.kind) << c.text;
        ASSERT_EQ(o.messages.size(), 1u) << c.text;
        EXPECT_FALSE(o.ok) << c.text;
        EXPECT_EQ(o.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(o.messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(o.messages[0].icon, c.icon) << c.text;
        // Every case, refused or empty, must leave the folder without the export file.
        EXPECT_FALSE(dir.exists(extras::CartGrafCsv)) << c.text;
    }
}

TEST(CartGraf, FailedWriteIsToldAndLeavesNoFile)
{
    const cards::CardTable table = tableUpTo(10);
    {
        TempFolder dir;
        // The target folder does not exist, so the file cannot be created. The size check proves
        // the message adds a reason after the fixed prefix.
        const CartGrafOutcome o = geraCartGraf(table, dir.file("sumiu"), {"1", "3", "1"});
        EXPECT_EQ(o.kind, CartGrafOutcome::Kind::Failed);
        EXPECT_TRUE(o.messages.at(0).text.startsWith("Não foi possível criar o arquivo CARTGRAF.CSV. "))
            << o.messages.at(0).text.toStdString();
        EXPECT_GT(o.messages.at(0).text.size(),
                  QString("Não foi possível criar o arquivo CARTGRAF.CSV. ").size());
        EXPECT_EQ(o.messages.at(0).caption, "Erro");
    }
    {
        // A folder in the way of the file: the export cannot put its file under the name.
        TempFolder dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(extras::CartGrafCsv));
        const CartGrafOutcome o = geraCartGraf(table, dir.path(), {"1", "3", "1"});
        EXPECT_EQ(o.kind, CartGrafOutcome::Kind::Failed);
        EXPECT_TRUE(o.messages.at(0).text.startsWith("Não foi possível criar o arquivo CARTGRAF.CSV."))
            << o.messages.at(0).text.toStdString();
        // No file of any name may remain, so a partial or temporary file left behind would fail
        // this check too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
    // A device that refuses the bytes is reported as a failed write.
    QBuffer refusing;
    // Opened read-only, the buffer accepts no bytes, so writeCartGraf must return false.
    ASSERT_TRUE(refusing.open(QIODevice::ReadOnly));
    EXPECT_FALSE(extras::writeCartGraf(refusing, table, 1, 3, 1));
}
