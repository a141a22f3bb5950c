// Start-up preparation with a complement file of 91 000 cards, against merely reading those
// 91 000 records from the same file, in the same process.
#include "app/Startup.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int Cards = 91000;

// A plausible card: five different numbers per column, drawn from a fixed generator.
QString cardText(quint64& state)
{
    QString out;
    for (int c = 0; c < 5; ++c) {
        int used = 0;
        const int count = c == 2 ? 4 : 5;
        for (int i = 0; i < count;) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const int v = int((state >> 33) % 15);
            if (used & (1 << v)) continue;
            used |= 1 << v;
            out += QString::number(c * 15 + v + 1).rightJustified(2, QLatin1Char('0'));
            ++i;
        }
    }
    return out;
}

bool writeComplement(const QString& path)
{
    auto f = store::WorkFile::create(path, store::schemas::complemento());
    if (!f) return false;
    store::Transaction t(*f);
    quint64 state = 2026;
    for (int n = 9000; n < 9000 + Cards; ++n)
        if (!f->insert({n, cardText(state)})) return false;
    return t.commit();
}

// The baseline: every record's two fields read from the file, nothing else.
qint64 bareRead(const QString& path)
{
    auto f = store::WorkFile::open(path);
    store::Statement st(*f, QStringLiteral("SELECT Cartela, Todas FROM registros"));
    qint64 sum = 0;
    while (st.step())
        sum += st.intValue(0) + st.bytesValue(1).size();
    return sum;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString compl91 = QDir(dir.path()).filePath(QLatin1String(store::schemas::Compl91));
    if (!writeComplement(compl91)) {
        std::fprintf(stderr, "could not write the complement file\n");
        return 1;
    }
    const int rounds = 9;
    cards::CardTable table;       // filled by every start, as the program's is
    app::SettingsRecord settings; // opened by every start
    std::vector<double> prep, read, first, fill;
    qint64 sink = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        sink += bareRead(compl91);
        read.push_back(double(t.nsecsElapsed()) / 1e6);

        // The first start in a folder creates the operator's files too; later starts keep them.
        if (i == 0) {
            t.restart();
            if (!app::Startup(dir.path(), table, settings).run().ok) return 1;
            first.push_back(double(t.nsecsElapsed()) / 1e6);
            continue;
        }
        t.restart();
        if (!app::Startup(dir.path(), table, settings).run().ok) return 1;
        prep.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        table.fill(dir.path());
        fill.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double r = median(read), p = median(prep);
    std::printf("cards in the complement file: %d (checksum %lld)\n", Cards, static_cast<long long>(sink));
    std::printf("bare read of the complement records: %.1f ms (median of %d)\n", r, rounds);
    std::printf("first start-up preparation (creates every file): %.1f ms, ratio %.2f\n", first.front(),
                first.front() / r);
    std::printf("of which filling the card table: %.1f ms\n", median(fill));
    std::printf("start-up preparation: %.1f ms (median of %d)\n", p, rounds - 1);
    std::printf("ratio to bare read: %.2f\n", p / r);
    return 0;
}
