/*
 * Runs app::Startup on temporary folders and checks how it prepares the working files. A first run
 * creates each file with its fields and default records, and later runs keep settings and
 * validations while emptying the per-draw files. Older files gain their missing fields, and files
 * of another shape or of unreadable bytes are moved aside unchanged. An older validated set is
 * merged into Validadas, repeated cards are dropped, and a half-finished operation is rolled back
 * from its journal. Each test builds the folder with WorkFile or raw bytes, calls prepare, then
 * reads the StartupResult and the files.
 */
#include "app/Startup.h"
#include "app/Environment.h"
#include "app/SettingsRecord.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace store;
using testing_support::ServiceScope;
using testing_support::TempFolder;

namespace
{

// Keeps the schema's order, so comparing two lists checks the order of the fields as well as their
// names.
QStringList fieldNames(const Schema& s)
{
    QStringList out;
    for (const Field& f : s)
        out << f.name;
    return out;
}

// Callers take a null result as a file that could not be opened.
std::unique_ptr<WorkFile> openFile(const TempFolder& dir, const char* name)
{
    return WorkFile::open(dir.file(QLatin1String(name)));
}

// The field is found by name in f's own schema, so the same call works on older shapes and on
// current ones.
QVariant fieldOf(WorkFile& f, const Record& r, const QString& field)
{
    return r.value(f.fieldIndex(field));
}

// Gives an empty list when the set does not open. Rows are read by Numero, so the list comes out
// sorted: inserting 5, 9 and 2 gives {2, 5, 9}.
QList<int> validatedNumbers(const TempFolder& dir)
{
    QList<int> out;
    auto f = openFile(dir, schemas::Validadas);
    if (!f) return out;
    for (const Record& r : f->readAll(QStringLiteral("Numero")))
        out << r.at(f->fieldIndex("Numero")).toInt();
    return out;
}

// An ASSERT failing here ends only this helper, and the calling test goes on without the file.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a comparison with the expected bytes
// then fails rather than crashing.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A validated set of an older version: "Numero" and the card's numbers, no "Lote" nor "Lan".
void writeOldSet(const QString& path, const QList<QVariant>& numbers)
{
    // The older shape: an integer Numero, then N1 to N24 of two characters each.
    Schema s{integerField("Numero")};
    for (int k = 1; k <= 24; ++k)
        s.push_back(textField(QStringLiteral("N%1").arg(k), 2));
    auto f = WorkFile::create(path, s);
    ASSERT_TRUE(f);
    // One transaction for every row, committed at the end.
    Transaction t(*f);
    for (const QVariant& n : numbers)
        f->insertNamed({{"Numero", n}, {"N1", "0" + n.toString().right(1)}});
    ASSERT_TRUE(t.commit());
}

// settings: the record the start opens on the folder.
app::StartupResult prepare(const TempFolder& dir, app::SettingsRecord& settings)
{
    // A new card table on each call. The settings record is taken by reference, so the test can
    // read what the start opened.
    cards::CardTable table;
    return app::Startup(dir.path(), table, settings).run();
}

app::StartupResult prepare(const TempFolder& dir)
{
    // For tests that do not read the settings. The record lives only for this call.
    app::SettingsRecord settings;
    return prepare(dir, settings);
}

// Bytes that do not form a working file. Tests append the file's name so that each moved copy can
// be told apart.
const QByteArray junk = "these bytes are not a working file, whatever they once were ............";

} // namespace

TEST(Startup, FirstRunCreatesEveryWorkingFileWithItsFields)
{
    ServiceScope services;
    TempFolder dir;
    app::SettingsRecord settings;
    // The settings record passed here is the one checked below.
    const app::StartupResult r = prepare(dir, settings);
    ASSERT_TRUE(r.ok);
    // A first run has nothing to report.
    EXPECT_TRUE(r.messages.empty());

    // Each working file is checked against the schema it must have, field by field and in order.
    const std::vector<std::pair<const char*, Schema>> files{
        {schemas::Premios, schemas::premios()},     {schemas::Dados, schemas::dados()},
        {schemas::Empresas, schemas::empresas()},   {schemas::Validadas, schemas::validadas()},
        {schemas::Sorteadas, schemas::sorteadas()}, {schemas::Parcial, schemas::parcial()},
        {schemas::Sorteio, schemas::sorteio()},     {schemas::RodaSorte, schemas::rodaSorte()}};
    for (const auto& [name, schema] : files) {
        auto f = openFile(dir, name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(fieldNames(f->schema()), fieldNames(schema)) << name;
    }
    // No older validated set is made when there was none.
    EXPECT_FALSE(dir.exists(schemas::OldVali));

    auto emp = openFile(dir, schemas::Empresas);
    const auto rows = emp->readAll();
    // Seventy-five rows, numbered 1 to 75 in the first column, each with the second column empty.
    ASSERT_EQ(rows.size(), 75u);
    for (int i = 0; i < 75; ++i) {
        EXPECT_EQ(rows[size_t(i)].at(0).toInt(), i + 1);
        EXPECT_TRUE(rows[size_t(i)].at(1).isNull());
    }

    auto dados = openFile(dir, schemas::Dados);
    ASSERT_EQ(dados->count(), 1);
    const Record d = dados->first();
    // The defaults a new Dados record gets: a title and no promoter.
    EXPECT_EQ(fieldOf(*dados, d, "Titulo").toString(), "BINGO EMPRESARIAL");
    EXPECT_TRUE(fieldOf(*dados, d, "Promotor").isNull());

    auto pre = openFile(dir, schemas::Premios);
    ASSERT_EQ(pre->count(), 1);
    const Record p = pre->first();
    EXPECT_EQ(fieldOf(*pre, p, "NomeMod").toString(), "1 cartela com 1 a 9 quadros");
    EXPECT_EQ(fieldOf(*pre, p, "CorDezena").toInt(), 255);
    EXPECT_EQ(fieldOf(*pre, p, "CFundo").toString(), "Nenhum");
    // The start leaves the settings record open for the program.
    EXPECT_TRUE(settings.isOpen());

    EXPECT_TRUE(validatedNumbers(dir).isEmpty());
    // The per-draw files exist and start empty.
    for (const char* perDraw : {schemas::Sorteadas, schemas::Parcial, schemas::RodaSorte})
        EXPECT_EQ(openFile(dir, perDraw)->count(), 0) << perDraw;

    // The draw options record: the letters of the settings, no ball drawn, options not yet written.
    auto sor = openFile(dir, schemas::Sorteio);
    ASSERT_EQ(sor->count(), 1);
    const Record s = sor->first();
    EXPECT_EQ(fieldOf(*sor, s, "lb").toString() + fieldOf(*sor, s, "li").toString() +
                  fieldOf(*sor, s, "ln").toString() + fieldOf(*sor, s, "lg").toString() +
                  fieldOf(*sor, s, "lo").toString(),
              "BINGO");
    EXPECT_EQ(fieldOf(*sor, s, "P1").toInt(), 0);
    EXPECT_EQ(fieldOf(*sor, s, "P75").toInt(), 0);
    EXPECT_TRUE(fieldOf(*sor, s, "Ultima").isNull());
    EXPECT_TRUE(fieldOf(*sor, s, "Linha").isNull());
}

TEST(Startup, SecondRunKeepsSettingsAndValidationsAndEmptiesPerDrawFiles)
{
    ServiceScope services;
    TempFolder dir;
    app::SettingsRecord settings;
    ASSERT_TRUE(prepare(dir, settings).ok);
    // Settings changed after the first start, to be found again by the second.
    ASSERT_TRUE(settings.setValues({{"Ln", "X"}, {"premio1", "Televisor"}}));
    {
        auto vali = openFile(dir, schemas::Validadas);
        Transaction t(*vali);
        // Ten cards, 3, 6, … up to 30, all of lot 2.
        for (int n = 1; n <= 10; ++n)
            ASSERT_TRUE(vali->insertNamed({{"Numero", n * 3}, {"Lote", 2}}));
        // A second row for card 3 is refused, so the file keeps ten rows.
        EXPECT_FALSE(vali->insertNamed({{"Numero", 3}})); // the unique index on "Numero"
        ASSERT_TRUE(t.commit());
        for (const char* perDraw : {schemas::RodaSorte, schemas::Sorteadas, schemas::Parcial})
            ASSERT_TRUE(openFile(dir, perDraw)->insert({1, QString("00001")}));
    }
    // Closed before the second start, which opens it again.
    settings.close();

    const app::StartupResult r = prepare(dir, settings);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    // Nothing was created again, since every file was already there.
    EXPECT_FALSE(r.premiosCreated || r.dadosCreated || r.empresasCreated || r.validadasCreated);
    EXPECT_EQ(settings.text("Ln"), "X");
    EXPECT_EQ(settings.text("premio1"), "Televisor");
    EXPECT_EQ(validatedNumbers(dir).size(), 10);
    for (const char* perDraw : {schemas::RodaSorte, schemas::Sorteadas, schemas::Parcial})
        EXPECT_EQ(openFile(dir, perDraw)->count(), 0) << perDraw;
    auto sor = openFile(dir, schemas::Sorteio);
    // The Sorteio letters are taken from the settings, so the X set earlier reaches ln.
    EXPECT_EQ(fieldOf(*sor, sor->first(), "ln").toString(), "X");
}

TEST(Startup, OperatorFilesOfAnOlderVersionGetTheirMissingFieldsAndKeepTheirValues)
{
    // Each file lacks fields a later version added; what it holds must survive the start, and the
    // added fields take the values a new file would have.
    struct Case {
        const char* file;
        Schema full;
        QStringList dropped;
        QVariantMap stored; // written into the older file
        QVariantMap added;  // expected in the fields it lacked
    };
    const std::vector<Case> cases{
        {schemas::Premios,
         schemas::premios(),
         {"CFundo"},
         {{"Ln", "Z"}, {"NomeMod", "4 cartelas por folha"}, {"NP", 9}, {"premio3", "Bicicleta"}},
         {{"CFundo", "Nenhum"}}},
        {schemas::Premios,
         schemas::premios(),
         {"CApresenta", "CCuringa", "CFundo", "Dezenas"},
         {{"Lb", "X"}, {"CorDezena", 77}},
         {{"CApresenta", "Apresenta.jpg"},
          {"CCuringa", "Curinga5.jpg"},
          {"CFundo", "Nenhum"},
          {"Dezenas", 25}}},
        {schemas::Dados,
         schemas::dados(),
         {"Valor", "Obs5"},
         {{"Titulo", "Bingo da Paróquia"}, {"Local", "Salão"}},
         {{"Valor", QVariant()}, {"Obs5", QVariant()}}},
        {schemas::Dados,
         schemas::dados(),
         {"Titulo"},
         {{"Promotor", "Clube"}},
         {{"Titulo", "BINGO EMPRESARIAL"}}},
        {schemas::Empresas,
         schemas::empresas(),
         {"Nome3"},
         {{"Pedra", 7}, {"Nome1", "PADARIA"}},
         {{"Nome3", QVariant()}}},
        {schemas::Validadas,
         schemas::validadas(),
         {"N5"},
         {{"Numero", 7}, {"Lote", 3}, {"Lan", 2}, {"N1", "03"}},
         {{"N5", QVariant()}}},
        {schemas::Validadas,
         schemas::validadas(),
         {"Lan"},
         {{"Numero", 7}, {"Lote", 3}},
         {{"Lan", QVariant()}}},
    };
    // Each case runs in a folder and with services of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 sem %2").arg(c.file, c.dropped.join(',')).toStdString());
        ServiceScope services;
        TempFolder dir;
        Schema older;
        // The older shape is the current fields without the dropped ones, in the same order.
        for (const Field& f : c.full)
            if (!c.dropped.contains(f.name)) older.push_back(f);
        {
            // The scope closes the file before the start opens it.
            auto f = WorkFile::create(dir.file(c.file), older);
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->insertNamed(c.stored));
        }
        app::SettingsRecord settings;
        const app::StartupResult r = prepare(dir, settings);
        ASSERT_TRUE(r.ok);
        // Only the file of this case is reported as upgraded.
        EXPECT_EQ(r.upgraded, QStringList{c.file});
        // premiosUpgraded is set for the Premios cases only.
        EXPECT_EQ(r.premiosUpgraded, QLatin1String(c.file) == QLatin1String(schemas::Premios));
        EXPECT_TRUE(r.movedAside.isEmpty());
        EXPECT_TRUE(r.messages.empty());
        settings.close();

        auto f = openFile(dir, c.file);
        ASSERT_TRUE(f);
        // The fields of the current version, in their order.
        EXPECT_EQ(fieldNames(f->schema()), fieldNames(c.full));
        const auto rows = f->readAll();
        ASSERT_EQ(rows.size(), 1u); // nothing added, nothing lost
        // Compared as text, so a value such as 9 stored as an integer matches whatever type it
        // reads back as.
        for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it)
            EXPECT_EQ(fieldOf(*f, rows[0], it.key()).toString(), it.value().toString())
                << it.key().toStdString();
        // Compared as QVariant, so a field that must be empty has to read back as null.
        for (auto it = c.added.cbegin(); it != c.added.cend(); ++it)
            EXPECT_EQ(fieldOf(*f, rows[0], it.key()), it.value()) << it.key().toStdString();
        // Closed so that the next start opens the file itself.
        f.reset();
        // Upgraded once: the next start finds nothing to do.
        EXPECT_TRUE(prepare(dir).upgraded.isEmpty());
    }
}

TEST(Startup, SettingsOfAnOlderVersionAreReadWithTheirValues)
{
    ServiceScope services;
    TempFolder dir;
    app::SettingsRecord settings;
    Schema old = schemas::premios();
    // "CFundo" came with a later version (and the fields after it later still).
    while (old.back().name != QLatin1String("CFundo"))
        old.pop_back();
    // After the loop the last field is CFundo, and this removes it too, leaving premios() without
    // CFundo and without anything after it.
    old.pop_back();
    {
        auto f = WorkFile::create(dir.file(schemas::Premios), old);
        ASSERT_TRUE(f->insertNamed({{"Lb", "B"},
                                    {"Li", "I"},
                                    {"Ln", "Z"},
                                    {"Lg", "G"},
                                    {"Lo", "O"},
                                    {"NomeMod", "4 cartelas por folha"},
                                    {"NP", 9}}));
    }
    const app::StartupResult r = prepare(dir, settings);
    ASSERT_TRUE(r.ok);
    // The start upgraded the file rather than creating it, and the settings are read from that
    // file.
    EXPECT_TRUE(r.premiosUpgraded);
    EXPECT_FALSE(r.premiosCreated);
    EXPECT_EQ(settings.letters(), QStringList({"B", "I", "Z", "G", "O"}));
    EXPECT_EQ(settings.text("NomeMod"), "4 cartelas por folha");
    EXPECT_EQ(settings.integer("NP"), 9);
    // CFundo, which the file lacked, reads as Nenhum, the value a first run writes.
    EXPECT_EQ(settings.cFundo(), "Nenhum");
}

TEST(Startup, OperatorFilesOfAnotherShapeAreMovedAsideUnchanged)
{
    // Sound databases holding some other table under the operator file's name: used as they are
    // they would lose the organiser's data or be filled with nonsense.
    struct Case {
        const char* file;
        Schema shape;
    };
    // Each operator file is written with another table's fields, or with fields that lack Pedra or
    // Numero.
    const std::vector<Case> cases{
        {schemas::Premios, schemas::empresas()},
        {schemas::Dados, schemas::rodaSorte()},
        {schemas::Empresas, {textField("Nome1", 15), textField("Nome2", 15)}}, // no "Pedra"
        {schemas::Validadas, {integerField("Lote"), integerField("Lan")}},     // no "Numero"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ServiceScope services;
        TempFolder dir;
        {
            auto f = WorkFile::create(dir.file(c.file), c.shape);
            ASSERT_TRUE(f);
            // One row in the first two columns, whatever those columns are.
            ASSERT_TRUE(f->insert({1, "A"}));
        }
        // The bytes before the start, used to check that the moved copy is unchanged.
        const QByteArray before = readBytes(dir.file(c.file));
        const app::StartupResult r = prepare(dir);
        ASSERT_TRUE(r.ok);
        // The aside name is built from the file name and the scripted clock's time, so the test
        // computes the same name the start used.
        const QString aside = app::Startup::asideName(c.file, services.clock->now());
        EXPECT_EQ(r.movedAside, QStringList{aside});
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_TRUE(r.messages[0].text.contains(aside));
        EXPECT_EQ(readBytes(dir.file(aside)), before);
        // A new file now stands under the operator file's name.
        auto f = openFile(dir, c.file);
        ASSERT_TRUE(f);
        // A file moved aside is replaced, not upgraded.
        EXPECT_TRUE(r.upgraded.isEmpty());
    }
}

TEST(Startup, OlderValidatedSetIsConvertedAndMergedBack)
{
    ServiceScope services;
    TempFolder dir;
    // An older set stored under the Validadas name itself, not under OldVali.
    writeOldSet(dir.file(schemas::Validadas), {5, 7});
    const app::StartupResult r = prepare(dir);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.validadasConverted);
    // Both cards are merged back into the converted set.
    EXPECT_EQ(r.merged, 2);
    EXPECT_FALSE(dir.exists(schemas::OldVali));
    auto vali = openFile(dir, schemas::Validadas);
    ASSERT_TRUE(vali->hasField("Lote"));
    const auto rows = vali->readAll("Numero");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(fieldOf(*vali, rows[0], "Numero").toInt(), 5);
    EXPECT_EQ(fieldOf(*vali, rows[1], "Numero").toInt(), 7);
    // The older set had neither Lote nor Lan, so both stay empty.
    for (const Record& row : rows) {
        EXPECT_TRUE(fieldOf(*vali, row, "Lote").isNull());
        EXPECT_TRUE(fieldOf(*vali, row, "Lan").isNull());
    }
    // N1 of card 7 is "07", as writeOldSet made it.
    EXPECT_EQ(fieldOf(*vali, rows[1], "N1").toString(), "07");
}

TEST(Startup, OldValiMergeSkipsCardsAlreadyValidated)
{
    ServiceScope services;
    TempFolder dir;
    // A first start makes the current Validadas.
    ASSERT_TRUE(prepare(dir).ok);
    {
        auto vali = openFile(dir, schemas::Validadas);
        // Card 5 is already validated, with a lot of its own.
        ASSERT_TRUE(vali->insertNamed({{"Numero", 5}, {"Lote", 3}, {"Lan", 1}}));
    }
    // OldVali holds 9, 5 and 2. Card 5 is skipped and the other two are merged, so merged is 2 and
    // mergeSkipped is 1.
    writeOldSet(dir.file(schemas::OldVali), {9, 5, 2});
    const app::StartupResult r = prepare(dir);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.merged, 2);
    EXPECT_EQ(r.mergeSkipped, 1);
    EXPECT_FALSE(dir.exists(schemas::OldVali));
    EXPECT_EQ(validatedNumbers(dir), QList<int>({2, 5, 9}));
    auto vali = openFile(dir, schemas::Validadas);
    // The card that was already validated keeps lot 3: the older row does not overwrite it.
    for (const Record& row : vali->readAll())
        if (fieldOf(*vali, row, "Numero").toInt() == 5) EXPECT_EQ(fieldOf(*vali, row, "Lote").toInt(), 3);
}

TEST(Startup, UnreadableOperatorFilesAreMovedAsideWithOneMessage)
{
    struct Case {
        QStringList junkFiles;
    };
    // Each of the four files alone, then all four together.
    const std::vector<Case> cases{{{"premios.cds"}},
                                  {{"dados.cds"}},
                                  {{"Validadas.cds"}},
                                  {{"OldVali.cds"}},
                                  {{"premios.cds", "dados.cds", "Validadas.cds", "OldVali.cds"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.junkFiles.join(' ').toStdString());
        ServiceScope services;
        TempFolder dir;
        app::SettingsRecord settings;
        // Each file gets the junk bytes plus its own name, so the copies differ.
        for (const QString& name : c.junkFiles)
            writeBytes(dir.file(name), junk + name.toUtf8());

        const app::StartupResult r = prepare(dir, settings);
        ASSERT_TRUE(r.ok);
        // One warning names every moved file, however many there are.
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].icon, app::Icon::Warning);
        ASSERT_EQ(r.movedAside.size(), c.junkFiles.size());
        for (const QString& name : c.junkFiles) {
            const QString aside = app::Startup::asideName(name, services.clock->now());
            EXPECT_TRUE(r.movedAside.contains(aside));
            EXPECT_TRUE(r.messages[0].text.contains(aside));
            EXPECT_EQ(readBytes(dir.file(aside)), junk + name.toUtf8()); // every byte kept
        }
        // ... and the start went on as for missing files.
        EXPECT_EQ(settings.text("NomeMod"), "1 cartela com 1 a 9 quadros");
        // Dados gets its single default record again.
        EXPECT_EQ(openFile(dir, schemas::Dados)->count(), 1);
        EXPECT_TRUE(validatedNumbers(dir).isEmpty());
        // No OldVali is left once it has been moved aside.
        EXPECT_FALSE(dir.exists(schemas::OldVali));
        EXPECT_TRUE(dir.exists(schemas::RodaSorte));
    }
}

TEST(Startup, FileThatCannotBeReachedStopsTheStartAndIsLeftAlone)
{
    ServiceScope services;
    TempFolder dir;
    // A folder stands where dados.cds should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dados.cds"));
    const app::StartupResult r = prepare(dir);
    // The start stops with one error message and moves nothing aside.
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.startsWith("Não foi possível abrir o arquivo dados.cds."));
    EXPECT_EQ(r.messages[0].caption, "Erro");
    EXPECT_TRUE(r.movedAside.isEmpty());
    // The folder is left where it was.
    EXPECT_TRUE(QFileInfo(dir.file("dados.cds")).isDir());
}

TEST(Startup, OldValiWithRecordsThatDoNotReadIsKept)
{
    // A record without a card number, and a file with a damaged page in the middle.
    ServiceScope services;
    {
        TempFolder dir;
        // The middle record has no card number.
        writeOldSet(dir.file(schemas::OldVali), {5, QVariant(), 7});
        const app::StartupResult r = prepare(dir);
        ASSERT_TRUE(r.ok);
        // With a record that does not read, OldVali stays in the folder while the cards that do
        // read are merged.
        EXPECT_TRUE(r.oldValiKept);
        EXPECT_TRUE(dir.exists(schemas::OldVali));
        EXPECT_EQ(validatedNumbers(dir), QList<int>({5, 7}));
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_TRUE(r.messages[0].text.contains("OldVali.cds"));
    }
    {
        TempFolder dir;
        QList<QVariant> many;
        for (int n = 1; n <= 4000; ++n)
            many << n;
        // 4000 rows make a file of more than twenty 4096-byte pages.
        writeOldSet(dir.file(schemas::OldVali), many);
        QFile f(dir.file(schemas::OldVali));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 20 * 4096);
        // Half the size, rounded down to a page boundary. For a size of 200000, 100000 / 4096
        // gives 24 pages, so the offset is 98304, and one whole page there is overwritten.
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\xA5'));
        f.close();
        const QByteArray damaged = readBytes(dir.file(schemas::OldVali));

        const app::StartupResult r = prepare(dir);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.oldValiKept);
        // The damaged file is kept byte for byte.
        EXPECT_EQ(readBytes(dir.file(schemas::OldVali)), damaged);
        // Some rows are merged and some are not, and the validated set holds exactly the merged
        // ones.
        EXPECT_GT(r.merged, 0);
        EXPECT_LT(r.merged, 4000);
        EXPECT_EQ(validatedNumbers(dir).size(), r.merged);
    }
}

TEST(Startup, RepeatedCardsInAValidatedSetKeepTheFirst)
{
    ServiceScope services;
    TempFolder dir;
    {
        // Written directly with WorkFile::create, which here accepts two rows for card 4.
        auto f = WorkFile::create(dir.file(schemas::Validadas), schemas::validadas());
        for (auto [n, lote] : std::vector<std::pair<int, int>>{{4, 1}, {8, 1}, {4, 2}})
            ASSERT_TRUE(f->insertNamed({{"Numero", n}, {"Lote", lote}}));
    }
    // The start removes the later row for card 4.
    const app::StartupResult r = prepare(dir);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.duplicatesRemoved, 1);
    auto vali = openFile(dir, schemas::Validadas);
    const auto rows = vali->readAll("Numero");
    ASSERT_EQ(rows.size(), 2u);
    // Card 4, first by number, keeps lot 1 from its first row.
    EXPECT_EQ(fieldOf(*vali, rows[0], "Lote").toInt(), 1);
    // The operator is told which cards were repeated, once.
    EXPECT_EQ(r.repeatedCards, std::vector<int>{4});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              "O arquivo Validadas.cds tinha cartelas repetidas: 4. De cada uma ficou só o "
              "primeiro registro.");
    EXPECT_EQ(r.messages[0].icon, app::Icon::Warning);
    // Closed so that the next start opens the file. That start finds nothing repeated and says
    // nothing.
    vali.reset();
    EXPECT_TRUE(prepare(dir).messages.empty());
}

TEST(Startup, ValidatedSetWithoutACardNumberIsMovedAside)
{
    // A set of the current version (it has "Lote") that lacks the card number: kept as it is
    // under another name, and the program goes on with an empty set.
    for (const char* missing : {"Numero"}) {
        // The loop runs once, for Numero.
        SCOPED_TRACE(missing);
        ServiceScope services;
        TempFolder dir;
        // The current fields without Numero, with Lote still among them.
        Schema s;
        for (const Field& f : schemas::validadas())
            if (f.name != QLatin1String(missing)) s.push_back(f);
        {
            auto f = WorkFile::create(dir.file(schemas::Validadas), s);
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->insertNamed({{"Numero", 7}, {"Lote", 1}, {"N1", "03"}}));
        }
        const QByteArray before = readBytes(dir.file(schemas::Validadas));

        const app::StartupResult r = prepare(dir);
        // On failure, the first message is printed with the assertion.
        ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
        const QString aside = app::Startup::asideName(schemas::Validadas, services.clock->now());
        EXPECT_EQ(r.movedAside, QStringList{aside});
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_TRUE(r.messages[0].text.contains(aside));
        // The moved file keeps every byte.
        EXPECT_EQ(readBytes(dir.file(aside)), before);
        // A new set with every field, which takes validations again.
        auto vali = openFile(dir, schemas::Validadas);
        ASSERT_TRUE(vali);
        // The new set has every current field.
        EXPECT_EQ(fieldNames(vali->schema()), fieldNames(schemas::validadas()));
        EXPECT_TRUE(vali->insertNamed({{"Numero", 8}, {"N5", "12"}}));
        vali.reset();
        EXPECT_TRUE(prepare(dir).messages.empty()); // told once
    }
}

TEST(Startup, AnOperationCutShortIsRolledBackBeforeAnythingElse)
{
    // The state a crash leaves behind: a file whose pages were partly overwritten by an
    // operation that never finished, and the journal holding the old pages. "Pedras.cds" is not
    // prepared at start, "Validadas.cds" is; both must be whole on their own afterwards.
    ServiceScope services;
    TempFolder dir;
    TempFolder work;
    // 2000 rows of twelve-character text, enough for a table of several pages.
    constexpr int Kept = 2000;
    for (const char* name : {schemas::Pedras, schemas::Validadas}) {
        SCOPED_TRACE(name);
        // Pedras uses its own schema and Validadas uses the validated set's.
        const Schema schema =
            QLatin1String(name) == QLatin1String(schemas::Pedras) ? schemas::pedras() : schemas::validadas();
        const QString original = work.file(name);
        // The original is built in the separate folder work, so the copies in dir are all the
        // start sees.
        auto f = WorkFile::create(original, schema);
        ASSERT_TRUE(f);
        {
            // Enough rows for a table of several pages.
            Transaction t(*f);
            for (int n = 1; n <= Kept; ++n)
                ASSERT_TRUE(f->insert({n, QStringLiteral("%1").arg(n, 12)}));
            ASSERT_TRUE(t.commit());
        }
        // An operation that rewrites every page, copied as it stands half way (the cache is
        // small, so new pages are already in the file).
        ASSERT_TRUE(f->exec("PRAGMA cache_size=1"));
        ASSERT_TRUE(f->begin());
        // The delete and the 20000 inserts after it rewrite every page of the registros table.
        ASSERT_TRUE(f->exec("DELETE FROM registros"));
        for (int n = 0; n < 20000; ++n)
            ASSERT_TRUE(f->insert({100000 + n, QStringLiteral("novo")}));
        // The file and its journal are copied while the transaction is still open, which is the
        // state a crash would leave.
        ASSERT_TRUE(QFile::copy(original, dir.file(name)));
        ASSERT_TRUE(QFile::copy(original + "-journal", dir.file(QString(name) + "-journal")));
        // The working copy is rolled back, while the copies in dir keep the torn state.
        f->rollback();
        // The copied journal holds the old pages.
        ASSERT_GT(QFileInfo(dir.file(QString(name) + "-journal")).size(), 0);
        // Without its journal the copied file is not the last finished state.
        TempFolder alone;
        ASSERT_TRUE(QFile::copy(dir.file(name), alone.file(name)));
        auto torn = WorkFile::open(alone.file(name));
        // Without the journal, the copy either does not open or has a count other than Kept.
        ASSERT_TRUE(!torn || torn->count() != Kept);
    }

    // The start runs on the folder holding both torn files and their journals.
    ASSERT_TRUE(prepare(dir).ok);
    for (const char* name : {schemas::Pedras, schemas::Validadas}) {
        SCOPED_TRACE(name);
        // QFileInfo reads 0 for a missing file as well as for an empty one, so both a deleted
        // journal and an emptied one pass.
        EXPECT_EQ(QFileInfo(dir.file(QString(name) + "-journal")).size(), 0); // nothing left to roll back
        // The file alone, as an organiser would copy it, holds the last finished operation.
        TempFolder copy;
        // Copied without its journal, so the count below cannot come from a rollback at open.
        ASSERT_TRUE(QFile::copy(dir.file(name), copy.file(name)));
        auto f = WorkFile::open(copy.file(name));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->count(), Kept);
    }
}

TEST(QtTranslations, StandardDialogsSpeakPortuguese)
{
    // installQtTranslations reports whether the translations were loaded.
    ASSERT_TRUE(app::installQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
    // Print is only checked to be translated, not against a fixed word.
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
}

// The typed fields of the settings record are the file's fields: what a setter writes is in the
// file at once and reads back the same after the record is opened again; an empty board count
// is stored empty, not as 0.
TEST(SettingsRecordFields, TypedSettersWriteTheFileAndReadBack)
{
    ServiceScope services;
    TempFolder dir;
    app::SettingsRecord settings;
    ASSERT_TRUE(prepare(dir, settings).ok);
    app::SettingsRecord& s = settings;
    // Values are written through the typed setters, each of which returns whether the file took
    // the value.
    ASSERT_TRUE(s.setCorDezena(0x123456));
    // A negative colour is stored and read back as it is.
    ASSERT_TRUE(s.setCorFundo(-1));
    ASSERT_TRUE(s.setNomeModNP(QStringLiteral("4 cartelas por folha"), 3));
    ASSERT_TRUE(s.setCApresenta(QStringLiteral("Festa.jpg")));
    ASSERT_TRUE(s.setCCuringa(QStringLiteral("Estrela.png")));
    ASSERT_TRUE(s.setCFundo(QStringLiteral("Nenhum")));
    ASSERT_TRUE(s.setValues({{"premio3", "Bicicleta"}}));
    s.close();
    // Closed and opened again, so the values below come from the file.
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_EQ(s.corDezena(), 0x123456);
    EXPECT_EQ(s.corFundo(), -1);
    EXPECT_EQ(s.nomeMod(), "4 cartelas por folha");
    EXPECT_EQ(s.np(), std::optional<int>(3));
    EXPECT_EQ(s.cApresenta(), "Festa.jpg");
    EXPECT_EQ(s.cCuringa(), "Estrela.png");
    EXPECT_EQ(s.cFundo(), "Nenhum");
    EXPECT_EQ(s.premio(3), "Bicicleta");
    // A prize that was never set reads as an empty string.
    EXPECT_EQ(s.premio(4), "");

    // std::nullopt stores NP as empty, and np() reads it back as nullopt.
    ASSERT_TRUE(s.setNomeModNP(QStringLiteral("12 cartelas por folha"), std::nullopt));
    EXPECT_EQ(s.np(), std::nullopt);
    // Closed before the file is opened directly.
    s.close();
    auto pre = openFile(dir, schemas::Premios);
    // The stored NP is null, not 0.
    EXPECT_TRUE(fieldOf(*pre, pre->first(), "NP").isNull());
    EXPECT_EQ(fieldOf(*pre, pre->first(), "NomeMod").toString(), "12 cartelas por folha");
}

// Two records on two folders (two sessions, or a test beside another) share nothing: a change of
// letters on one is written to its own file only, and AplicaLetras reaches the targets
// registered on that record only. A target whose owner is gone is left out.
TEST(SettingsRecordFields, EachRecordKeepsItsOwnValuesAndLetterTargets)
{
    ServiceScope services;
    TempFolder dirA, dirB;
    // Two records, each prepared on its own folder.
    app::SettingsRecord a, b;
    ASSERT_TRUE(prepare(dirA, a).ok);
    ASSERT_TRUE(prepare(dirB, b).ok);
    QStringList seenA, seenB;
    QObject ownerA, ownerB;
    int goneCalls = 0;
    // Each letter target is called once on registration, so seenB holds B, I, N, G, O from here
    // on, and a later change shows only on the record it was made on.
    a.registerLetterTarget(&ownerA, [&](const QStringList& l) { seenA = l; });
    b.registerLetterTarget(&ownerB, [&](const QStringList& l) { seenB = l; });
    {
        // gone is destroyed at the end of this block, leaving a target whose owner no longer
        // exists.
        QObject gone;
        a.registerLetterTarget(&gone, [&](const QStringList&) { ++goneCalls; });
    }
    EXPECT_EQ(goneCalls, 1); // at registration only

    // Only A's letters change: Lb becomes X and Lo becomes Z.
    ASSERT_TRUE(a.setValues({{"Lb", "X"}, {"Lo", "Z"}}));
    a.AplicaLetras();
    EXPECT_EQ(seenA, QStringList({"X", "I", "N", "G", "Z"}));
    EXPECT_EQ(seenB, QStringList({"B", "I", "N", "G", "O"}));
    // The target whose owner was destroyed is not called.
    EXPECT_EQ(goneCalls, 1);
    // B's record reads its own letters, unchanged.
    EXPECT_EQ(b.letters(), QStringList({"B", "I", "N", "G", "O"}));

    // The centre picture goes only to the living targets of the record it is applied on.
    QImage pictureA, pictureB;
    // A picture target is not called on registration, unlike a letter target: goneCalls is still 1
    // after the block below.
    a.registerCuringaTarget(&ownerA, [&](const QImage& p) { pictureA = p; });
    b.registerCuringaTarget(&ownerB, [&](const QImage& p) { pictureB = p; });
    {
        QObject gone;
        a.registerCuringaTarget(&gone, [&](const QImage&) { ++goneCalls; });
    }
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    a.aplicaCuringa(green);
    EXPECT_EQ(pictureA, green);
    // B's target got nothing, so pictureB is still null.
    EXPECT_TRUE(pictureB.isNull());
    EXPECT_EQ(goneCalls, 1);

    // Reopened from their files, B keeps its B and A keeps its X.
    b.close();
    ASSERT_TRUE(b.open(dirB.path()));
    EXPECT_EQ(b.text("Lb"), "B");
    a.close();
    ASSERT_TRUE(a.open(dirA.path()));
    EXPECT_EQ(a.text("Lb"), "X");
}
