/*
 * Builds the printed spin list from one column table. The constructor lays out a page header band
 * and a detail band. The header has a frame, the title, an empty date label and a grey bar with
 * one caption per column. The detail band has one data field per column. Because both bands read
 * the same colunas table, captions and fields always line up. setList binds the report to a Giro's
 * file and fills the date label, so it has to run before each preview.
 */
#include "extras/TFormRelGiro.h"

#include "app/Services.h"
#include "extras/Giro.h"

namespace extras
{

namespace
{

// Layout units are pixels at 96 per inch: a point is 96/72 of one.
QFont face(const QString& family, int points, bool bold = false)
{
    QFont f(family);
    // The style hint steers font matching when the family is not installed, so Consolas falls back
    // to a fixed-width face and the digits in the columns stay aligned.
    f.setStyleHint(family == QLatin1String("Consolas") ? QFont::Monospace : QFont::SansSerif);
    // Rounded to the nearest pixel: 24 points gives 32 pixels, 18 gives 24 and 12 gives 16.
    f.setPixelSize(int(points * 96.0 / 72.0 + 0.5));
    f.setBold(bold);
    return f;
}

// The four columns: left edge, width, alignment (numbers right, the card number left).
struct Coluna {
    const char* field;
    const char* title;
    double left, width;
    Qt::Alignment align;
};
// The width of the frame, the heading bar and each detail line; the last column ends at 560 + 120
// = 680, inside it.
constexpr double Width = 736;
// Each entry's field names both the elements (QRLabel… in the header, QRDB… in the detail) and the
// record field the detail shows; the order here is the column order on paper.
const Coluna colunas[] = {
    {"PremioRod", "No.", 16, 90, Qt::AlignRight},
    {"Numero", "Cartela", 170, 150, Qt::AlignLeft},
    {"Lote", "Lote", 380, 120, Qt::AlignRight},
    {"Lan", "Ordem", 560, 120, Qt::AlignRight},
};

} // namespace

TFormRelGiro::TFormRelGiro() : report::Report(QStringLiteral("TFormRelGiro"))
{
    title = QStringLiteral("Giro da Sorte");
    page = report::PageSetup::letterPortrait(10);

    // The header band is 150 high so that the 140-high frame and the bar at 96..140 fit inside it.
    report::Band& header = addBand(report::BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 150);
    header.addShape(QStringLiteral("QRShapeMoldura"), QRectF(0, 0, Width, 140));
    auto& titulo = header.addLabel(QStringLiteral("QRLabelTitulo"), QRectF(8, 10, Width - 16, 42),
                                   QStringLiteral("Giro da Sorte"));
    titulo.font = face(QStringLiteral("Arial"), 24, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // Starts empty; setList writes the printing date into it by its name.
    header.addLabel(QStringLiteral("QRLabelEmissao"), QRectF(16, 60, Width - 32, 24), QString()).font =
        face(QStringLiteral("Arial"), 12);
    auto& barra = header.addShape(QStringLiteral("QRShapeCabec"), QRectF(0, 96, Width, 44));
    barra.brush = QColor(Qt::lightGray);
    for (const Coluna& c : colunas) {
        auto& e = header.addLabel(QStringLiteral("QRLabel") + QLatin1String(c.field),
                                  QRectF(c.left, 104, c.width, 30), QString::fromUtf8(c.title));
        e.font = face(QStringLiteral("Consolas"), 18, true);
        e.alignment = c.align | Qt::AlignVCenter;
    }

    // Each prize takes a 40-high line framed by its own rectangle, with the fields at 5..35 inside
    // it.
    report::Band& detail = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 40);
    detail.font = face(QStringLiteral("Consolas"), 18);
    detail.addShape(QStringLiteral("QRShapeLinha"), QRectF(0, 0, Width, 40));
    for (const Coluna& c : colunas) {
        auto& e = detail.addField(QStringLiteral("QRDB") + QLatin1String(c.field),
                                  QRectF(c.left, 5, c.width, 30), QString::fromLatin1(c.field));
        e.alignment = c.align | Qt::AlignVCenter;
        e.shrinkToFit();
    }
}

void TFormRelGiro::setList(Giro& giro)
{
    // A new source replaces the previous one on every call; the second argument is the PremioRod
    // field as the file quotes it, so the print follows the prize order.
    m_source = std::make_unique<report::WorkFileDataSource>(
        giro.file(), giro.file().quotedField(QStringLiteral("PremioRod")));
    setDataSource(m_source.get());
    // The date is taken when the list is set, not when the page prints, e.g. "Emissão:
    // 05/03/2024".
    element(QStringLiteral("QRLabelEmissao"))->text =
        QStringLiteral("Emissão: ") + app::clock().now().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace extras
