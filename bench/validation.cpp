// Direct validation of the whole range 1-99999 (built-in cards plus a complement file) against
// the bare cost of writing the same 99 999 records into a fresh SQLite file in one transaction.
// Prints the best of a few runs of each and, last, "ratio to bare insert: X".
#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "validation/DirectValidation.h"
#include "validation/TableVali.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace
{

QByteArray madeUpRecord(int n)
{
    QByteArray r;
    for (int k = 0; k < 24; ++k)
        r += QByteArray::number(10 + (n * 7 + k * 13) % 80).right(2);
    return r;
}

void writeComplement(const QString& folder)
{
    auto f = store::WorkFile::create(QDir(folder).filePath(QLatin1String(store::schemas::Compl91)),
                                     store::schemas::complemento());
    store::Transaction t(*f);
    for (int n = 9000; n <= 99999; ++n)
        f->insert({n, QString::fromLatin1(madeUpRecord(n))});
    t.commit();
}

// Our operation: one ENTER with "1-99999" on an empty validated set.
double ours(const cards::CardTable& table)
{
    QTemporaryDir dir;
    auto vali = validation::TableVali::open(dir.path());
    QElapsedTimer timer;
    timer.start();
    const auto r = validation::SaiEnter(*vali, table, QStringLiteral("1-99999"),
                                        [](validation::Question, const app::Message&) { return false; });
    const double ms = timer.nsecsElapsed() / 1e6;
    if (r.inserted != 99999) std::fprintf(stderr, "validated %d cards, not 99999\n", r.inserted);
    return ms;
}

// The baseline: the same rows into a fresh file with the same layout and the same journal and
// sync settings, no key, one prepared statement, one transaction.
double bare(const cards::CardTable& table)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("bare.cds")));
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    QStringList cols;
    for (const store::Field& f : store::schemas::validadas())
        cols << f.declaration();
    sqlite3_exec(db, ("CREATE TABLE registros (" + cols.join(QLatin1Char(',')) + ")").toUtf8().constData(),
                 nullptr, nullptr, nullptr);
    QStringList marks;
    for (int i = 0; i < 27; ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = ("INSERT INTO registros VALUES (" + marks.join(QLatin1Char(',')) + ")").toUtf8();

    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int n = 1; n <= 99999; ++n) {
        const QByteArray rec = table.record(n);
        sqlite3_bind_int(st, 1, n);
        sqlite3_bind_null(st, 2);
        sqlite3_bind_null(st, 3);
        for (int k = 0; k < 24; ++k)
            sqlite3_bind_text(st, 4 + k, rec.constData() + 2 * k, 2, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    writeComplement(folder.path());
    cards::CardTable table;
    table.fill(folder.path());

    double best = 1e300, baseline = 1e300;
    for (int run = 0; run < 3; ++run) {
        baseline = std::min(baseline, bare(table));
        best = std::min(best, ours(table));
    }
    std::printf("validate 1-99999: %.1f ms\n", best);
    std::printf("bare insert of 99999 rows: %.1f ms\n", baseline);
    std::printf("ratio to bare insert: %.2f\n", best / baseline);
    return 0;
}
