// Emits "12 cartelas por folha" to PDF: peak memory for 1 000 sheets over 100 sheets (each in a
// child process of its own), and the pages per second of the report engine over a bare loop
// that paints the same texts, rectangles and pictures per page on the same kind of PDF writer.
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "emission/Barcode.h"
#include "emission/CardLook.h"
#include "emission/Emissao.h"
#include "emission/EmissionRequest.h"
#include "emission/SheetForm.h"
#include "report/PreviewService.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace
{

// Answers every dialog without a user: inform prints its text to stderr, ask always says yes, and
// each chooser returns an empty name or no value, so the emission runs to its end unattended.
class YesDialogs : public app::DialogService
{
public:
    void inform(const QString& t, const QString&, app::Icon) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    bool ask(const QString&, const QString&, app::Answer) override { return true; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }
};

// Cards 9000 to 12 000 for the complement file: five numbers from each column's range.
void writeComplement(const QString& folder, int last)
{
    // The complement file is created in the temporary folder, and all its inserts go in under one
    // transaction that is committed after the last card.
    auto file = store::WorkFile::create(QDir(folder).filePath(QLatin1String(store::schemas::Compl91)),
                                        store::schemas::complemento());
    store::Transaction t(*file);
    // A fixed seed makes every child write the same cards on every run.
    QRandomGenerator rng(7);
    for (int n = 9000; n <= last; ++n) {
        QString todas;
        for (int c = 0; c < 5; ++c) {
            QList<int> pool;
            // The pool for column c holds c*15+1 to c*15+15; for c = 2 that is 31 to 45.
            for (int b = c * 15 + 1; b <= c * 15 + 15; ++b)
                pool << b;
            // The middle column takes four numbers, so a card has 5+5+4+5+5 = 24.
            const int take = c == 2 ? 4 : 5;
            for (int i = 0; i < take; ++i)
                todas += QString::number(100 + pool.takeAt(int(rng.bounded(pool.size())))).mid(1);
        }
        file->insert({n, todas});
    }
    t.commit();
}

// Reports ru_maxrss, the peak resident size of this process, which Linux gives in kilobytes; since
// each run is its own child, the peak covers one emission only.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Counts {
    int texts = 0, rects = 0, pictures = 0;
};

// What one printed page of the form holds.
Counts pageCounts(emission::SheetForm& form)
{
    Counts c;
    // Sums the visible elements of enabled bands with a positive height.
    for (const auto& band : form.report().bands()) {
        if (!band->enabled || band->height <= 0) continue;
        // The detail band is counted 12 times because a sheet holds 12 cards; every other band
        // counts once.
        const int times = band->kind == report::BandKind::Detail ? 12 : 1;
        for (const auto& e : band->elements()) {
            if (!e->visible) continue;
            switch (e->kind) {
            case report::ElementKind::Label:
            case report::ElementKind::DataField:
            case report::ElementKind::Memo:
                c.texts += times;
                break;
            case report::ElementKind::Shape:
            case report::ElementKind::Line:
                c.rects += times;
                break;
            case report::ElementKind::Picture:
                // A picture counts when it has an image, and ImBarra counts even without one,
                // matching the bar code that the bare loop paints as its last picture.
                c.pictures += e->image.isNull() && e->name != QLatin1String("ImBarra") ? 0 : times;
                break;
            }
        }
    }
    return c;
}

// The same amount of painting with no engine: fixed texts, rectangles and pictures.
double barePagesPerSecond(const QString& path, int pages, const Counts& c)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(report::PageSetup::a4Portrait().layout());
    QElapsedTimer t;
    t.start();
    QPainter p(&writer);
    // Scales 96-pixel coordinates to the writer's 600 dpi: a 38-pixel cell becomes about 237.5
    // device units.
    const double s = 600 / 96.0;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    const QImage picture = emission::builtinCuringa();
    for (int page = 0; page < pages; ++page) {
        // The writer already has a first page, so a new page is added only before pages after the
        // first.
        if (page > 0) writer.newPage();
        p.resetTransform();
        p.scale(s, s);
        p.setFont(font);
        p.setPen(Qt::red);
        for (int i = 0; i < c.texts; ++i)
            p.drawText(QRectF((i % 20) * 38, (i / 20) * 30, 38, 30), Qt::AlignCenter,
                       QString::number(10 + (i * 7 + page) % 65));
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < c.rects; ++i)
            p.drawRect(QRectF((i % 10) * 70, (i / 10) * 20, 60, 15));
        const QImage bar =
            emission::GeraImagemBarra(QStringLiteral("%1").arg(page, 10, 10, QLatin1Char('0')));
        for (int i = 0; i < c.pictures; ++i)
            p.drawImage(QRectF((i % 12) * 60, 900, 40, 40), i + 1 == c.pictures ? bar : picture);
    }
    p.end();
    // The timer starts before the painter opens and stops after it ends, so the rate includes
    // opening and closing the file.
    return pages / (t.nsecsElapsed() / 1e9);
}

// One emission in this process; prints "peak KB, pages per second, bare pages per second".
int child(int sheets, bool withBaseline)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Twelve cards per sheet: 1 000 sheets need 12 000 cards and a complement from 9000 on, while
    // 100 sheets need only 1 200 and no complement.
    const int last = sheets * 12;
    if (last > 8999) writeComplement(folder, last);
    session::Session session(folder);
    session.settings().open(folder);
    session.cards().fill(folder);
    // The dialogs and the PDF previewer are installed before the emission, so its output goes to
    // cartelas.pdf.
    app::installDialogs(new YesDialogs);
    const QString pdf = QDir(folder).filePath(QStringLiteral("cartelas.pdf"));
    report::installPreviewer(new report::PdfPreviewer(pdf));

    emission::EmissionInput in;
    in.modelName = QStringLiteral("12 cartelas por folha");
    in.start = QStringLiteral("1");
    in.quantity = QString::number(last);
    in.footer = true;
    in.backgroundPicture = QStringLiteral("Nenhum");
    emission::Emissao emissao(folder, session.cards(), session.settings());
    QElapsedTimer t;
    t.start();
    const auto r =
        emission::ButtonOKClick(emissao, in, [](emission::Question, const app::Message&) { return true; });
    const double ours = sheets / (t.nsecsElapsed() / 1e9);
    if (r.outcome != emission::EmissionOutcome::Printed) {
        std::fprintf(stderr, "emission failed\n");
        return 1;
    }
    // The peak is read before the bare loop runs, so that loop cannot raise it.
    const long peak = peakKb();
    double bare = 0;
    if (withBaseline)
        bare = barePagesPerSecond(QDir(folder).filePath(QStringLiteral("bare.pdf")), sheets,
                                  pageCounts(*emissao.existingForm(QStringLiteral("TFormCar12"))));
    // This single output line is what runChild parses.
    std::printf("%ld %.3f %.3f\n", peak, ours, bare);
    return 0;
}

bool runChild(const QString& self, int sheets, bool baseline, long* peak, double* ours, double* bare)
{
    QProcess p;
    p.start(self, {QStringLiteral("--child"), QString::number(sheets),
                   baseline ? QStringLiteral("1") : QStringLiteral("0")});
    // Waits with no time limit; a failed wait or a nonzero exit code counts as failure.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return false;
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
    // Fewer than three space-separated fields means the child printed no result.
    if (f.size() < 3) return false;
    *peak = f[0].toLong();
    *ours = f[1].toDouble();
    *bare = f[2].toDouble();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--child"))
        return child(args[2].toInt(), args[3] == QLatin1String("1"));

    long peak100 = 0, peak1000 = 0;
    double ours100 = 0, ours1000 = 0, bare100 = 0, bare1000 = 0;
    // The 1 000-sheet child runs only if the 100-sheet child succeeded, and only it paints the
    // bare baseline.
    if (!runChild(app.applicationFilePath(), 100, false, &peak100, &ours100, &bare100) ||
        !runChild(app.applicationFilePath(), 1000, true, &peak1000, &ours1000, &bare1000)) {
        std::fprintf(stderr, "a child emission failed\n");
        return 1;
    }
    std::printf("peak memory: 100 sheets %ld KB, 1000 sheets %ld KB\n", peak100, peak1000);
    std::printf("pages per second: report engine %.1f, bare painter %.1f\n", ours1000, bare1000);
    // For example, 1.100 means 1 000 sheets peaked 10% higher than 100 sheets.
    std::printf("memory ratio 1000/100 sheets: %.3f\n", double(peak1000) / double(peak100));
    // Below 1 means the report engine made fewer pages per second than the bare loop.
    std::printf("speed ratio to bare painter: %.3f\n", ours1000 / bare1000);
    return 0;
}
