// What every sheet form of the catalogue must respect on paper, whatever its layout: prize
// captions of up to 30 characters print whole, and nothing prints within 5 mm of a paper edge
// (ordinary printers cannot print there). The forms come from the catalogue, so a form added
// to it is checked without touching this file.
#include "EmissionFixture.h"

#include "emission/Designer.h"
#include "emission/SheetFilling.h"
#include "emission/SheetModel.h"
#include "report/Renderer.h"
#include "report/WorkFileDataSource.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

using namespace emission;

namespace
{

// Prize captions as organisers type them, 30 characters, wide capitals; the widest letter 30
// times over, with no blank to break a line at.
const char* const kCaptions[] = {"GELADEIRA FROST FREE 300L INOX", "MÁQUINA DE LAVAR 12KG BRASTEMP",
                                 "SMART TV 50 POLEGADAS 4K WIFI!", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
constexpr int kCaptionCount = int(sizeof(kCaptions) / sizeof(kCaptions[0]));

bool isPrizeCaption(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(LabelP\\d+|LabelPremio)$"));
    return re.match(name).hasMatch();
}

bool ink(QRgb p)
{
    return qRed(p) < 235 || qGreen(p) < 235 || qBlue(p) < 235;
}

// Where the ink nearest to each edge lies, in millimetres from that edge (a big number when
// the page is blank).
struct EdgeDistances {
    double left = 1e9, top = 1e9, right = 1e9, bottom = 1e9;
};

EdgeDistances edgeDistances(const QImage& page, double dpi)
{
    EdgeDistances d;
    const double mmPerPx = 25.4 / dpi;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (!ink(row[x])) continue;
            d.left = std::min(d.left, x * mmPerPx);
            d.top = std::min(d.top, y * mmPerPx);
            d.right = std::min(d.right, (page.width() - 1 - x) * mmPerPx);
            d.bottom = std::min(d.bottom, (page.height() - 1 - y) * mmPerPx);
        }
    }
    return d;
}

QString describe(const EdgeDistances& d)
{
    return QStringLiteral("esquerda %1 mm, topo %2 mm, direita %3 mm, base %4 mm")
        .arg(d.left, 0, 'f', 1)
        .arg(d.top, 0, 'f', 1)
        .arg(d.right, 0, 'f', 1)
        .arg(d.bottom, 0, 'f', 1);
}

// The paper in layout units, as it is: the page's layout size is rounded to whole units (A4 is
// laid out 1123 high, its paper is 1122.5).
QSizeF paperSize(const report::PageSetup& page)
{
    const QSizeF mm = QPageSize(page.paper).size(QPageSize::Millimeter);
    const QSizeF s(report::PageSetup::mm(mm.width()), report::PageSetup::mm(mm.height()));
    return page.orientation == QPageLayout::Landscape ? s.transposed() : s;
}

} // namespace

class FormGeometryTest : public EmissionTest
{
protected:
    void SetUp() override
    {
        EmissionTest::SetUp();
        for (int i = 1; i <= 12; ++i)
            session.settings().setValue(QStringLiteral("Premio%1").arg(i),
                                        QString::fromUtf8(kCaptions[(i - 1) % kCaptionCount]));
        // The designer models print as "Emite" of their designer does, with its default layout.
        emissao.setDesignerHandOver([this](const SheetModel& m, int boards) {
            m_handedOver = true;
            Designer d(designerParamsFor(m.name)->kind, emissao);
            d.FormCreate();
            d.showBoards(boards);
            EXPECT_TRUE(d.ButtonOKClick(Designer::Sender::Emite,
                                        testing_support::askDialogs(&emission::defaultAnswer)))
                << m.name.toStdString();
            d.FormClose();
        });
    }

    // Every way a model of the catalogue prints one sheet: each board count, with and without
    // the footer, each company-bingo choice. The designer models print their form as it stands.
    void printEveryVariant(const std::function<void(const QString& variant, const QImage& page)>& check)
    {
        const double dpi = 96;
        for (const SheetModel& m : sheetModels()) {
            if (modelForms(m).isEmpty()) continue;
            std::vector<int> boards{0};
            if (!m.boardsText.isEmpty()) {
                boards.clear();
                for (int n = m.minBoards; n <= m.maxBoards; ++n)
                    boards.push_back(n);
            }
            for (int n : boards)
                for (bool footer : {false, true})
                    for (bool complete : {true, false}) {
                        if (footer && m.multiple == 0) continue;
                        if (!complete && m.name != QLatin1String(names::EmpresarialLogo)) continue;
                        const QString variant =
                            QStringLiteral("%1 (quadros %2%3%4)")
                                .arg(m.name)
                                .arg(n)
                                .arg(footer ? QStringLiteral(", rodapé") : QString())
                                .arg(complete ? QString() : QStringLiteral(", 2 por folha"));
                        preview.previewer->printedPages.clear();
                        preview.previewer->imageDpi = dpi;
                        m_handedOver = false;
                        EmissionInput in;
                        in.modelName = m.name;
                        in.boards = n ? QString::number(n) : QString();
                        in.start = QStringLiteral("1");
                        in.quantity = QString::number(std::max(1, m.multiple));
                        in.footer = footer;
                        in.beCompleto = complete;
                        in.backgroundPicture = QStringLiteral("Nenhum");
                        const EmissionResult r = testing_support::shown(ButtonOKClick(
                            emissao, in, testing_support::askDialogs(&emission::defaultAnswer)));
                        if (!m_handedOver)
                            EXPECT_EQ(r.outcome, EmissionOutcome::Printed) << variant.toStdString();
                        ASSERT_FALSE(preview.previewer->printedPages.empty()) << variant.toStdString();
                        check(variant, preview.previewer->printedPages.front());
                    }
        }
    }

    bool m_handedOver = false;
};

TEST_F(FormGeometryTest, NothingPrintsWithinFiveMillimetresOfAPaperEdge)
{
    int printed = 0;
    printEveryVariant([&](const QString& variant, const QImage& page) {
        const EdgeDistances d = edgeDistances(page, 96);
        // Half a pixel of the 96-dpi picture is the test's own uncertainty.
        const double least = 5.0 - 25.4 / 96 / 2;
        EXPECT_TRUE(d.left >= least && d.top >= least && d.right >= least && d.bottom >= least)
            << variant.toStdString() << ": " << describe(d).toStdString();
        printed += d.top < 1e8;
    });
    EXPECT_GE(printed, int(catalogueForms().size())); // the pages were really painted
}

TEST_F(FormGeometryTest, ThirtyCharacterPrizeCaptionsPrintWholeOnEveryForm)
{
    const double dpi = 300;
    int labels = 0;
    for (const QString& name : catalogueForms()) {
        SheetForm& f = emissao.useForm(name);
        // A designer's form has its elements where the designer puts them, every board shown.
        if (const DesignerParams* params = designerParamsFor(modelOfForm(name)->name)) {
            Designer d(params->kind, emissao);
            d.FormCreate();
            d.showBoards(params->boards);
            d.place();
        }
        for (const auto& band : f.report().bands())
            for (const auto& e : band->elements()) {
                if (!isPrizeCaption(e->name)) continue;
                ++labels;
                // The label printed alone, where it stands on its band.
                report::Report scratch;
                scratch.page = report::PageSetup::a4Portrait();
                report::Band& b = scratch.addBand(report::BandKind::Detail, QStringLiteral("b"),
                                                  std::max(band->height, e->rect.bottom() + 4));
                b.font = band->font;
                report::Element& copy = b.add(std::make_unique<report::Element>(*e));
                for (const char* caption : kCaptions) {
                    const QString text = QString::fromUtf8(caption);
                    ASSERT_EQ(text.size(), 30);
                    copy.text = text;
                    const std::string where =
                        (name + QLatin1Char(' ') + e->name + QStringLiteral(": ") + text).toStdString();
                    const report::Element::TextFit fit =
                        copy.fitText(copy.font ? *copy.font : band->font, text);
                    EXPECT_GE(fit.font.pixelSize(), report::Element::LegibleMinPx) << where;
                    // Whole inside its box, on one line or on the lines the box holds.
                    const QRectF used =
                        QFontMetricsF(fit.font).boundingRect(e->rect, int(e->alignment) | fit.wrap, text);
                    EXPECT_TRUE(e->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(used))
                        << where << " " << used.width() << " x " << used.height();
                    if (band->width > 0) {
                        EXPECT_GE(e->rect.left(), 0) << where;
                        EXPECT_LE(e->rect.right(), band->width) << where;
                    }
                    const QImage page = report::Renderer(scratch).renderPage(0, dpi);
                    // Texts are cut at their box: a caption that does not fit leaves ink on the
                    // box's first or last column; a whole one leaves both clear.
                    const double s = dpi / report::PageSetup::UnitsPerInch;
                    const int x0 = int(std::ceil(e->rect.left() * s)),
                              x1 = int(std::floor(e->rect.right() * s)) - 1;
                    const int y0 = int(e->rect.top() * s), y1 = int(e->rect.bottom() * s);
                    int inked = 0, edge = 0;
                    for (int y = y0; y <= y1 && y < page.height(); ++y) {
                        edge += ink(page.pixel(x0, y)) + ink(page.pixel(x1, y));
                        for (int x = x0; x <= x1; ++x)
                            inked += ink(page.pixel(x, y));
                    }
                    EXPECT_GT(inked, 0) << where;
                    EXPECT_EQ(edge, 0) << where;
                }
            }
    }
    EXPECT_GE(labels, 12 + 3 + 2 + 4); // TFormCar10, TFormCar3, TFormCar2 and the multi-card forms
}

// The same, told by the elements themselves: every element that leaves ink on the paper, in
// every way each model prints, keeps 5 mm from each edge of the paper (its pen included).
TEST_F(FormGeometryTest, EveryElementKeepsFiveMillimetresFromThePaperEdges)
{
    const double edge = report::PageSetup::unprintableEdge();
    QStringList breaches;
    int placed = 0;
    preview.previewer->placed = [&](const report::Report& r, const report::Element& e, int,
                                    const QRectF& onPaper) {
        ++placed;
        const QSizeF paper = paperSize(r.page);
        const double tol = 0.01;
        if (onPaper.left() < edge - tol || onPaper.top() < edge - tol ||
            onPaper.right() > paper.width() - edge + tol || onPaper.bottom() > paper.height() - edge + tol)
            breaches << QStringLiteral(": %1 %2 at (%3, %4)-(%5, %6) on %7 x %8")
                            .arg(r.name, e.name)
                            .arg(onPaper.left(), 0, 'f', 1)
                            .arg(onPaper.top(), 0, 'f', 1)
                            .arg(onPaper.right(), 0, 'f', 1)
                            .arg(onPaper.bottom(), 0, 'f', 1)
                            .arg(paper.width())
                            .arg(paper.height());
    };
    // The variant's name is known once its page is printed; the breaches of that print are
    // named afterwards.
    int named = 0;
    printEveryVariant([&](const QString& variant, const QImage&) {
        for (; named < breaches.size(); ++named)
            breaches[named].replace(0, 0, variant);
    });
    preview.previewer->placed = nullptr;
    EXPECT_GT(placed, 1000);
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}
