/*
 * Lays out the printed list of sponsor companies and feeds it from an in-memory copy of the
 * company rows. The constructor builds a page header with the title and one caption per column,
 * then a framed detail band with one data field per column. Both bands take their positions from
 * the same column table, so captions and values line up. setEmpresas copies the companies into a
 * memory data source, which the report then walks one row per line.
 */
#include "empresarial/TFormEmp.h"

#include "emission/SheetForm.h"
#include "empresarial/EventoEmpresarial.h"
#include "report/DataSource.h"

namespace empresarial
{

namespace
{

struct Coluna {
    const char* field;
    const char* title;
    // left and width place both the caption and the field: the columns span 8–68, 100–296, 306–502
    // and 512–708.
    double left, width;
    Qt::Alignment align;
};
const Coluna colunas[] = {
    {"Pedra", "Pedra", 8, 60, Qt::AlignRight},
    {"Nome1", "Nome - linha1", 100, 196, Qt::AlignLeft},
    {"Nome2", "Nome - Linha 2", 306, 196, Qt::AlignLeft},
    {"Nome3", "Nome - Linha 3", 512, 196, Qt::AlignLeft},
};

} // namespace

TFormEmp::TFormEmp() : report::Report(QStringLiteral("TFormEmp"))
{
    title = QStringLiteral("Bingo Empresarial - Listagem das 75 empresas");
    page = report::PageSetup::a4Portrait(10);
    const double width = page.printable().width();

    report::Band& header = addBand(report::BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 64);
    report::Element& t = header.addLabel(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, width, 24),
                                         QStringLiteral("Bingo Empresarial - Listagem das 75 empresas"));
    // 12 points turned into pixels at 96 per inch, which is 16.
    t.font = emission::cardFont(12 * 96.0 / 72.0);
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (const Coluna& c : colunas) {
        report::Element& e = header.addLabel(QStringLiteral("QRLabel") + QLatin1String(c.field),
                                             QRectF(c.left, 36, c.width, 22), QString::fromUtf8(c.title));
        e.font = emission::cardFont(14);
        e.alignment = c.align | Qt::AlignVCenter;
    }

    report::Band& detail = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 22);
    detail.font = emission::cardFont(14, false);
    detail.addShape(QStringLiteral("QRShapeLinha"), QRectF(0, 0, width, 22));
    for (const Coluna& c : colunas) {
        report::Element& e = detail.addField(QStringLiteral("QRDB") + QLatin1String(c.field),
                                             QRectF(c.left, 2, c.width, 18), QLatin1String(c.field));
        e.alignment = c.align | Qt::AlignVCenter;
        // A long name shrinks to fit its 196-wide box instead of running into the next column.
        e.shrinkToFit();
    }
}

TFormEmp::~TFormEmp()
{
    // The report lets go of the source before m_source is destroyed, so the base class never keeps
    // a pointer to a freed source.
    setDataSource(nullptr);
}

void TFormEmp::setEmpresas(const std::vector<Empresa>& empresas)
{
    // Detached first, so the report never points to the source that the next line replaces.
    setDataSource(nullptr);
    m_source = std::make_unique<report::MemoryDataSource>(QStringList{
        QStringLiteral("Pedra"), QStringLiteral("Nome1"), QStringLiteral("Nome2"), QStringLiteral("Nome3")});
    for (const Empresa& e : empresas)
        m_source->append({e.pedra, e.nome[0], e.nome[1], e.nome[2]});
    setDataSource(m_source.get());
}

} // namespace empresarial
