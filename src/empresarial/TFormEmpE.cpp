/*
 * Builds the one-card print layout for company bingo and fills it for each print. The constructor
 * lays out one detail band per card: a framed title, the five column letters, and a 5×5 grid whose
 * 24 cells each hold a ball number and three sponsor-name lines. Under the grid come a box of
 * event data with an optional footer picture over it, and then the card number. preparaCartelas
 * rebuilds the cards' work file through ConstroiCartEmp and hands it to setCartEmp as the report's
 * data source in Numero order; prepara then writes the event texts, the footer picture and the
 * colours. The column letters arrive through a callback registered with the settings record.
 */
#include "empresarial/TFormEmpE.h"

#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "emission/CardLook.h"
#include "emission/SheetForm.h"
#include "empresarial/CartEmp.h"
#include "empresarial/EventoEmpresarial.h"
#include "report/WorkFileDataSource.h"
#include "store/WorkFile.h"

#include <QImageReader>

namespace empresarial
{

namespace
{

using emission::cardFont;

constexpr double GridWidth = 5 * TFormEmpE::CellWidth;
constexpr double BoxLeft = TFormEmpE::GridLeft + 2;
constexpr double RowHeight = 18;

report::Element& texto(report::Band& band, const QString& name, const QRectF& r, double px,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Element& e = band.addLabel(name, r, QString());
    e.font = cardFont(px);
    e.color = Qt::black;
    e.alignment = align;
    e.shrinkToFit();
    return e;
}

// "Caption value", or the caption alone (without its blank) when the value is empty.
QString rotulo(const QString& caption, const QString& value)
{
    // Worked: ("Data: ", "") gives "Data:" and ("Hora: ", "20h") gives "Hora: 20h"; a value made
    // only of blanks also counts as empty.
    return value.trimmed().isEmpty() ? caption.trimmed() : caption + value;
}

} // namespace

TFormEmpE::TFormEmpE(app::SettingsRecord& settings)
    : report::Report(QStringLiteral("TFormEmpE")), m_settings(settings)
{
    title = QStringLiteral("Bingo Empresarial");
    page = report::PageSetup::a4Portrait();
    // BandHeight fixes the space of each card, and clip keeps anything from drawing outside its
    // own card.
    report::Band& d = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), BandHeight);
    d.width = page.size().width();
    d.clip = true;
    d.font = cardFont(10 * 96.0 / 72.0);

    // The title's frame starts 5 mm and its pen below the paper's top (the first card of a page
    // has no margin above it).
    report::Element& frame = d.addShape(QStringLiteral("ShapeTitulo"), QRectF(GridLeft, 21, GridWidth, 39));
    frame.pen = QPen(Qt::black, 1.5);
    texto(d, QStringLiteral("LabelTitulo"), QRectF(GridLeft + 6, 22, GridWidth - 12, 37), 22 * 96.0 / 72.0,
          Qt::AlignCenter);

    // Their texts start empty; the letter callback registered at the end of the constructor fills
    // them.
    const char* letters[] = {"LB", "LI", "LN", "LG", "LO"};
    for (int c = 0; c < 5; ++c)
        texto(d, QLatin1String(letters[c]), QRectF(GridLeft + c * CellWidth, 62, CellWidth, 27), 22,
              Qt::AlignCenter);

    // The grid: one rectangle in the card colour, then the cell lines over it.
    report::Element& grid =
        d.addShape(QStringLiteral("ShapeGrade"), QRectF(GridLeft, GridTop, GridWidth, 5 * CellHeight));
    grid.pen = QPen(Qt::black, 1.5);
    grid.brush = Qt::white;
    // Four inner lines each way split the 1.5-wide frame into 5×5 cells with thinner 0.75 lines.
    for (int i = 1; i < 5; ++i) {
        d.addLine(QString(), QRectF(GridLeft, GridTop + i * CellHeight, GridWidth, 0), QPen(Qt::black, 0.75));
        d.addLine(QString(), QRectF(GridLeft + i * CellWidth, GridTop, 0, 5 * CellHeight),
                  QPen(Qt::black, 0.75));
    }
    int k = 0;
    // Cells are numbered column by column, skipping the centre: the B column is N1 to N5, the N
    // column N11, N12, N13 and N14, and the O column N20 to N24, which makes 24 numbered cells.
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 5; ++row) {
            if (c == 2 && row == 2) continue; // the free centre stays empty
            ++k;
            const double x = GridLeft + c * CellWidth, y = GridTop + row * CellHeight;
            report::Element& n =
                d.addField(QStringLiteral("QRDBN%1").arg(k), QRectF(x + 3, y + 2, CellWidth - 6, 17),
                           QStringLiteral("N%1").arg(k));
            n.font = cardFont(16);
            n.alignment = Qt::AlignCenter;
            for (int l = 1; l <= 3; ++l) {
                const QString field = QStringLiteral("E%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(l);
                report::Element& e =
                    d.addField(QStringLiteral("QRDB") + field,
                               QRectF(x + 4, y + 19 + (l - 1) * 14, CellWidth - 8, 14), field);
                e.font = cardFont(12);
                e.alignment = Qt::AlignCenter;
                e.shrinkToFit(); // a long name gets smaller, never into the next cell
            }
        }

    // The event data, under the grid.
    report::Element& box =
        d.addShape(QStringLiteral("ShapeDados"), QRectF(BoxLeft, BoxTop, BoxWidth, BoxHeight));
    box.pen = QPen(Qt::black, 1);
    // Rows are 18 high inside an 8-unit margin; the second row splits into Data (210 wide), Hora
    // (200 wide, from +220) and Valor (the rest, from +430).
    const double x = BoxLeft + 8, w = BoxWidth - 16, y = BoxTop + 4;
    texto(d, QStringLiteral("LabelPromotor"), QRectF(x, y, w, RowHeight), 13);
    texto(d, QStringLiteral("LabelData"), QRectF(x, y + RowHeight, 210, RowHeight), 13);
    texto(d, QStringLiteral("LabelHora"), QRectF(x + 220, y + RowHeight, 200, RowHeight), 13);
    texto(d, QStringLiteral("LabelValor"), QRectF(x + 430, y + RowHeight, w - 430, RowHeight), 13);
    texto(d, QStringLiteral("LabelLocal"), QRectF(x, y + 2 * RowHeight, w, RowHeight), 13);
    texto(d, QStringLiteral("LabelObs1"), QRectF(x, y + 3 * RowHeight, w, RowHeight), 13);
    texto(d, QStringLiteral("LabelObs2"), QRectF(x, y + 4 * RowHeight, w, RowHeight), 13);
    // It starts with no size and hidden, so the text rows show; prepara sizes it to the box only
    // when a picture loads.
    report::Element& rodape = d.addPicture(QStringLiteral("ImagemRodape"), QRectF(BoxLeft, BoxTop, 0, 0),
                                           report::PictureFit::Stretch);
    rodape.background = Qt::white; // covers the box whole
    rodape.visible = false;

    // "Cartela:" and the number at the bottom right.
    const double right = GridLeft + GridWidth;
    texto(d, QStringLiteral("LabelCartela"), QRectF(right - 190, BoxTop + BoxHeight + 6, 80, 22), 14,
          Qt::AlignRight | Qt::AlignVCenter)
        .text = QStringLiteral("Cartela:");
    report::Element& numero =
        d.addField(QStringLiteral("QRDBNumero"), QRectF(right - 104, BoxTop + BoxHeight + 6, 104, 22),
                   QStringLiteral("Numero"), QStringLiteral("00000"));
    numero.font = cardFont(18);
    numero.color = Qt::black;
    numero.alignment = Qt::AlignLeft | Qt::AlignVCenter;

    // m_owner is passed as the owner of the registration. A list shorter than five leaves the
    // missing letters empty, since QStringList::value gives an empty string past its end.
    m_settings.registerLetterTarget(&m_owner, [this](const QStringList& l) {
        const char* names[] = {"LB", "LI", "LN", "LG", "LO"};
        for (int c = 0; c < 5; ++c)
            element(QLatin1String(names[c]))->text = l.value(c);
    });
}

TFormEmpE::~TFormEmpE()
{
    // The source is detached before m_source and m_cartEmp are destroyed, so the base class never
    // keeps a pointer to them.
    setDataSource(nullptr);
}

void TFormEmpE::prepara(const QString& folder, const EventoEmpresarial& ev, int digitColour, int fillColour)
{
    // Every text comes from the in-memory event data; Obs1 and Obs2 print with no caption, and
    // Data and Valor use the same formatting as the panel.
    const auto set = [this](const char* name, const QString& text) {
        element(QLatin1String(name))->text = text;
    };
    set("LabelTitulo", ev.dado(QStringLiteral("Titulo")).toString());
    set("LabelPromotor",
        rotulo(QStringLiteral("Promovido por: "), ev.dado(QStringLiteral("Promotor")).toString()));
    set("LabelData", rotulo(QStringLiteral("Data: "), formataData(ev.dado(QStringLiteral("Data")))));
    set("LabelHora", rotulo(QStringLiteral("Hora: "), ev.dado(QStringLiteral("Hora")).toString()));
    set("LabelLocal", rotulo(QStringLiteral("Local: "), ev.dado(QStringLiteral("Local")).toString()));
    set("LabelValor", rotulo(QStringLiteral("Valor: "), formataValor(ev.dado(QStringLiteral("Valor")))));
    set("LabelObs1", ev.dado(QStringLiteral("Obs1")).toString());
    set("LabelObs2", ev.dado(QStringLiteral("Obs2")).toString());

    // The footer picture, when the folder has one that loads.
    report::Element& rodape = *element(QStringLiteral("ImagemRodape"));
    QImage img;
    // A missing or unreadable picture clears the image, hides it and shrinks it back to nothing,
    // so a previous print's picture never stays on the card.
    QImageReader reader(app::findInFolder(folder, QStringLiteral("ImagemRodape.jpg")));
    const bool shown = reader.read(&img);
    rodape.image = shown ? img : QImage();
    rodape.visible = shown;
    rodape.rect.setSize(shown ? QSizeF(BoxWidth, BoxHeight) : QSizeF(0, 0));

    report::Band& d = *band(QStringLiteral("DetailBand1"));
    // The digit colour becomes the band's font colour; the grid gets a brush of the fill colour,
    // or no brush for NoColour.
    d.fontColor = emission::colorFromValue(digitColour);
    element(QStringLiteral("ShapeGrade"))->brush =
        fillColour == emission::NoColour ? QBrush(Qt::NoBrush) : QBrush(emission::colorFromValue(fillColour));
}

void TFormEmpE::setCartEmp(std::unique_ptr<store::WorkFile> cartEmp)
{
    // Order matters: the data source holds a reference to the file, so the report lets go of the
    // source and the source is destroyed before the old file is replaced.
    setDataSource(nullptr);
    m_source.reset();
    m_cartEmp = std::move(cartEmp);
    // A null file leaves the report with no data source.
    if (!m_cartEmp) return;
    m_source = std::make_unique<report::WorkFileDataSource>(*m_cartEmp,
                                                            m_cartEmp->quotedField(QStringLiteral("Numero")));
    setDataSource(m_source.get());
}

app::Outcome TFormEmpE::preparaCartelas(const QString& folder, store::WorkFile& tableCart,
                                        const EventoEmpresarial& evento)
{
    app::Outcome o;
    setCartEmp(nullptr); // the previous print's file goes before it is made again
    std::unique_ptr<store::WorkFile> file = ConstroiCartEmp(folder, tableCart, evento, &o);
    // When ConstroiCartEmp fails, its messages are returned as they are, and the report stays
    // without data because the old file was already released.
    if (!file) return o;
    setCartEmp(std::move(file));
    const app::SettingsRecord& s = m_settings;
    prepara(folder, evento, s.corDezena(), s.corFundo());
    return o;
}

} // namespace empresarial
