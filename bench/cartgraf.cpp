// The print-shop export of all 99 999 cards (built-in set plus made-up complement cards) against
// the bare cost of writing the same bytes into a file in the same run. Prints the best of a few
// runs of each and, last, "ratio to bare write: X".
#include "extras/CartGraf.h"
#include "cards/CardTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace
{

// Our operation: "Gera" from card 1 for q cards, p per record.
double ours(const cards::CardTable& table, const QString& folder, const char* p, const char* q)
{
    QElapsedTimer timer;
    timer.start();
    const auto o = extras::geraCartGraf(
        table, folder, {QStringLiteral("1"), QString::fromLatin1(q), QString::fromLatin1(p)});
    const double ms = timer.nsecsElapsed() / 1e6;
    for (const app::Message& m : o.messages)
        std::fprintf(stderr, "not written: %s\n", qPrintable(m.text));
    return ms;
}

// The baseline: the bytes of the export written to a file the same way (temporary name renamed
// when complete), in one write.
double bare(const QByteArray& bytes, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    QSaveFile f(QDir(folder).filePath(QStringLiteral("bare.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        std::fprintf(stderr, "bare write failed\n");
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    cards::CardTable table;
    table.clear();
    table.loadBuiltin();
    // The complement cards: any 24 two-digit numbers will do for the export.
    for (int n = 9000; n <= cards::MaxCardNumber; ++n) {
        QByteArray r;
        for (int k = 0; k < cards::NumbersPerCard; ++k)
            r += QByteArray::number(10 + (n * 11 + k * 17) % 66);
        table.setRecord(n, r);
    }
    QTemporaryDir folder;

    double result = 0;
    // Ten per record: 100000 cards asked, cut at 99999 (the last record holds nine).
    for (const auto& [p, q] : {std::pair{"1", "99999"}, std::pair{"10", "100000"}}) {
        double best = 1e300, baseline = 1e300;
        for (int run = 0; run < 15; ++run) {
            best = std::min(best, ours(table, folder.path(), p, q));
            QFile written(QDir(folder.path()).filePath(QLatin1String(extras::CartGrafCsv)));
            written.open(QIODevice::ReadOnly);
            baseline = std::min(baseline, bare(written.readAll(), folder.path()));
        }
        std::printf("export of 99999 cards, %s per record: %.1f ms; bare write: %.1f ms\n", p, best,
                    baseline);
        result = std::max(result, best / baseline);
    }
    std::printf("ratio to bare write: %.2f\n", result);
    return 0;
}
