/*
 * Lays out the report of validated cards in the constructor. The page header holds the title,
 * printing time, page number, order caption and one line of column titles. The detail band has one
 * right-aligned field per data column, and the summary band holds the total. setRecords fills an
 * in-memory source with the columns that fieldNames names and sets the label texts. The source's
 * moveFirst hook resets the page counter on each pass, so the header's beforePrint numbers pages
 * from 1 in both preview and printing.
 */
#include "validation/TFormRelVali.h"

#include "app/Services.h"
#include "cards/CardRecord.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace validation
{

namespace
{

// These names must match the fields bound in the constructor: Numero, Lote, Lan and N1 to N24, 27
// columns in all.
QStringList fieldNames()
{
    QStringList f{QStringLiteral("Numero"), QStringLiteral("Lote"), QStringLiteral("Lan")};
    for (int k = 1; k <= 24; ++k)
        f << QStringLiteral("N%1").arg(k);
    return f;
}

// The pixel size is rounded to nearest: 8 points gives 10.67 + 0.5, so 11 pixels, and 12 points
// gives exactly 16.
QFont sized(int points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Layout units are pixels at 96 per inch: a point is 96/72 of one.
    f.setPixelSize(int(points * 96.0 / 72.0 + 0.5));
    f.setBold(bold);
    return f;
}

} // namespace

bool TFormRelVali::ListSource::moveFirst()
{
    // The hook runs before the base class moves to the first record, so the counter is already
    // reset when the first header prints.
    if (onFirst) onFirst();
    return MemoryDataSource::moveFirst();
}

TFormRelVali::TFormRelVali() : report::Report(QStringLiteral("TFormRelVali"))
{
    title = QStringLiteral("Relação das cartelas validadas");
    page = report::PageSetup::a4Portrait(5);

    report::Band& header = addBand(report::BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 92);
    header.font = sized(8);
    header
        .addLabel(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, 500, 22),
                  QStringLiteral("Relação das cartelas validadas"))
        .font = sized(12, true);
    header.addLabel(QStringLiteral("QRSysDataHora"), QRectF(0, 26, 300, 16), QString());
    auto& pageNo = header.addLabel(QStringLiteral("QRSysPagina"), QRectF(586, 26, 170, 16), QString());
    pageNo.alignment = Qt::AlignRight | Qt::AlignTop;
    header.addLabel(QStringLiteral("QRLabelOrdem"), QRectF(0, 46, 500, 18), QString()).font = sized(10);
    header.addLabel(
        QStringLiteral("QRLabelColunas"), QRectF(0, 70, 760, 16),
        QStringLiteral("Cartela      Lote    Lan      D1   D2   D3   D4   D5     D6  D7  D8  D9  D10     "
                       "D11 D12 D13 D14    D15 D16 D17 D18 D19    D20 D21 D22 D23 D24 "));
    // The counter is incremented before it is formatted, so the first page reads "Página 1".
    header.beforePrint = [this](report::Band& b) {
        b.element(QStringLiteral("QRSysPagina"))->text = QStringLiteral("Página %1").arg(++m_page);
        return true;
    };

    // The column titles are wider than the page in a plain 8-point face: narrow it to fit.
    {
        QFont narrow = header.font;
        const double natural =
            QFontMetricsF(narrow).horizontalAdvance(header.element(QStringLiteral("QRLabelColunas"))->text);
        const double room = page.printable().width() - 4;
        // If the titles measured 900 and the room were 756, the stretch would be int(75600 / 900)
        // = 84 percent; it never goes below 50.
        if (natural > room) narrow.setStretch(std::max(50, int(100 * room / natural)));
        header.element(QStringLiteral("QRLabelColunas"))->font = narrow;
    }

    report::Band& detail = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 18);
    // The detail band uses the narrowed header font, so the widths measured below match the
    // header's column titles.
    detail.font = *header.element(QStringLiteral("QRLabelColunas"))->font;
    detail.addShape(QStringLiteral("QRShapeLinha"), QRectF(0, 0, 756, 1), report::ShapeKind::HorizontalLine);
    // Each value is right-aligned under the right end of its column title.
    const QString columns = header.element(QStringLiteral("QRLabelColunas"))->text;
    const QFontMetricsF metrics(detail.font);
    QStringList names{QStringLiteral("Numero"), QStringLiteral("Lote"), QStringLiteral("Lan")};
    for (int k = 1; k <= 24; ++k)
        names << QStringLiteral("N%1").arg(k);
    // Each whitespace-separated title word (Cartela, Lote, Lan, D1 to D24) is paired in order with
    // the next field name, so both lists have 27 entries.
    auto word = QRegularExpression(QStringLiteral("\\S+")).globalMatch(columns);
    for (const QString& name : names) {
        if (!word.hasNext()) break;
        const auto m = word.next();
        // The field's right edge is the width of the title text up to the end of the matched word.
        // Its width is 20 for N1 to N24 and 44 otherwise ("Numero" is six characters long). The
        // width is capped at that edge so the field never starts left of zero.
        const double right = metrics.horizontalAdvance(columns.left(m.capturedEnd()));
        const double width =
            std::min(right, name.startsWith(QLatin1Char('N')) && name.size() <= 3 ? 20.0 : 44.0);
        auto& e = detail.addField(QStringLiteral("QRDB") + name, QRectF(right - width, 3, width, 14), name);
        e.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    report::Band& summary = addBand(report::BandKind::Summary, QStringLiteral("SummaryBand1"), 30);
    summary.font = sized(9, true);
    summary.addLabel(QStringLiteral("QRLabelTotal"), QRectF(0, 8, 400, 18), QString());
}

void TFormRelVali::setRecords(const std::vector<ValiRecord>& rows, ListOrder order)
{
    m_source = std::make_unique<ListSource>(fieldNames());
    // Page numbers restart with every layout (the preview, then the printing).
    m_source->onFirst = [this] { m_page = 0; };
    for (const ValiRecord& r : rows) {
        // A missing lot or launch becomes a null QVariant rather than zero.
        QVariantList row{r.numero, r.lote ? QVariant(*r.lote) : QVariant(),
                         r.lan ? QVariant(*r.lan) : QVariant()};
        for (int k = 1; k <= 24; ++k)
            row << QString::fromLatin1(cards::numberText(r.numbers, k));
        m_source->append(row);
    }
    setDataSource(m_source.get());
    m_count = int(rows.size());
    // The counter is reset here as well as by the onFirst hook on each pass.
    m_page = 0;
    element(QStringLiteral("QRLabelOrdem"))->text = listOrderCaption(order);
    element(QStringLiteral("QRSysDataHora"))->text =
        app::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The total is the count of rows given, whatever their order.
    element(QStringLiteral("QRLabelTotal"))->text =
        QStringLiteral("Total de cartelas validadas: %1").arg(m_count);
}

} // namespace validation
