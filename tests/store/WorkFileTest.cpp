/*
 * Tests the working file store, each test in a fresh temporary folder. Files are created, closed
 * and reopened to check that field names, types and sizes are read back from the file itself.
 * Values are normalised per field on insert. Files that are missing, are not databases or lack the
 * records table fail to open with an error. A transaction rolls back when dropped and lasts across
 * reopening once committed.
 */
#include "store/WorkFile.h"
#include "store/Schemas.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace store;
using testing_support::TempFolder;

TEST(WorkFile, CreatesTableWithDeclaredFieldsInOrder)
{
    TempFolder dir;
    auto f = WorkFile::create(dir.file("t.cds"), schemas::parcial());
    ASSERT_TRUE(f);
    // Resetting the pointer closes the file, so the schema checked below comes from reopening it,
    // not from the object that created it.
    f.reset();
    auto g = WorkFile::open(dir.file("t.cds"));
    ASSERT_TRUE(g);
    const Schema& s = g->schema();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].name, "Tipo");
    EXPECT_EQ(s[0].type, FieldType::Text);
    EXPECT_EQ(s[0].size, 35);
    EXPECT_EQ(s[6].name, "Falta");
    EXPECT_EQ(s[6].size, 75);
    EXPECT_EQ(s[7].type, FieldType::Integer);
    // Declared types as another tool sees them.
    store::Statement st(*g, "SELECT type FROM pragma_table_info('registros') ORDER BY cid");
    // The first column's declared type carries its size, as TEXT(35), so the width shows in the
    // table's own declaration.
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.textValue(0), "TEXT(35)");
}

TEST(WorkFile, FieldNamesMatchWithoutRegardToCase)
{
    TempFolder dir;
    auto f = WorkFile::create(dir.file("v.cds"), schemas::validadas());
    ASSERT_TRUE(f);
    // Lookups ignore case: "numero" and "LOTE" find fields 0 and 1, and a name not in the schema
    // gives false from hasField.
    EXPECT_EQ(f->fieldIndex("numero"), 0);
    EXPECT_EQ(f->fieldIndex("LOTE"), 1);
    EXPECT_TRUE(f->hasField("n24"));
    EXPECT_FALSE(f->hasField("N25"));
}

TEST(WorkFile, TextsAreCutToTheirSizeInCharactersAndEmptyIsNull)
{
    TempFolder dir;
    auto f = WorkFile::create(dir.file("d.cds"), schemas::dados());
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->insertNamed(
        {{"Titulo", QString(60, 'x')}, {"Curinga", QString::fromUtf8("Observação extra")}, {"Valor", 12.5}}));
    const Record r = f->first();
    // The 60-character title comes back cut to its field's 50.
    EXPECT_EQ(r[f->fieldIndex("Titulo")].toString().size(), 50);
    // The cut counts characters, not UTF-8 bytes: the result keeps ten characters, two of them
    // accented, where ten bytes would end before the last letter.
    EXPECT_EQ(r[f->fieldIndex("Curinga")].toString(), QString::fromUtf8("Observação"));
    // A field left out of the insert reads back as null.
    EXPECT_TRUE(r[f->fieldIndex("Promotor")].isNull());
    EXPECT_DOUBLE_EQ(r[f->fieldIndex("Valor")].toDouble(), 12.5);
}

TEST(WorkFile, IntegersAreThirtyTwoBitAndBooleansZeroOrOne)
{
    const Field i = integerField("x");
    // 2^32 | 7 keeps only its low 32 bits, giving 7; text is trimmed before conversion, and text
    // that is not a number becomes null.
    EXPECT_EQ(i.normalise(qlonglong(1) << 32 | 7).toInt(), 7);
    EXPECT_EQ(i.normalise(QString(" 42 ")).toInt(), 42);
    EXPECT_TRUE(i.normalise(QString("abc")).isNull());
    EXPECT_EQ(booleanField("b").normalise(true).toInt(), 1);
    EXPECT_EQ(booleanField("b").normalise(0).toInt(), 0);
    EXPECT_EQ(dateField("d").normalise(QDate(2026, 3, 4)).toString(), "2026-03-04");
}

TEST(WorkFile, FilesThatAreNotWorkingFilesDoNotOpen)
{
    TempFolder dir;
    QString err;
    EXPECT_FALSE(WorkFile::open(dir.file("missing.cds"), &err));
    QFile junk(dir.file("junk.cds"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database, only some bytes that happen to be here.........");
    junk.close();
    EXPECT_FALSE(WorkFile::open(dir.file("junk.cds"), &err));
    EXPECT_FALSE(err.isEmpty());
    // A database without the table of records is not a working file either.
    sqlite3* db = nullptr;
    // A readable SQLite file with some other table still fails, so opening needs more than a valid
    // database.
    sqlite3_open(QFile::encodeName(dir.file("other.cds")).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(WorkFile::open(dir.file("other.cds"), &err));
}

TEST(WorkFile, RolledBackTransactionLeavesNothingAndCommittedOneSurvives)
{
    TempFolder dir;
    auto f = WorkFile::create(dir.file("p.cds"), schemas::pas());
    ASSERT_TRUE(f);
    {
        Transaction t(*f);
        ASSERT_TRUE(t.ok());
        f->insert({1});
        f->insert({2});
    } // no commit
    EXPECT_EQ(f->count(), 0);
    {
        Transaction t(*f);
        f->insert({3});
        ASSERT_TRUE(t.commit());
    }
    // Reopening shows that the committed row reached the file; the journal mode is then read back
    // as truncate.
    f.reset();
    auto g = WorkFile::open(dir.file("p.cds"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->count(), 1);
    EXPECT_EQ(g->first()[0].toInt(), 3);
    store::Statement st(*g, "PRAGMA journal_mode");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.textValue(0).toLower(), "truncate");
}
