/*
 * Lays the closing out as an A4 portrait report with a page header, a title band and a single
 * detail band. setFechamento turns a Fechamento into rows of an in-memory data source: each row
 * carries a kind letter, a section number and six text columns. The detail band's beforePrint
 * reads the kind and section of every row and moves, restyles, shows or hides its six fields
 * according to that section's column table, so one band prints all seven tables. The page header
 * does the same to repeat column headings when a page starts inside a section. The rows are
 * rebuilt and attached by setFechamento, which must run before printing.
 */
#include "fechamento/TFormFechamento.h"

#include "fechamento/Dinheiro.h"
#include "fechamento/Fechamento.h"

#include <QFont>

namespace fechamento
{

namespace
{

// Every section's columns end within this width; for example the last column of the print runs
// table runs from 636 to 700.
constexpr double Width = 700; // A4 (793 units) less 12 mm each side
// The detail band is Row + 2 high, and its fields sit at y = 1, leaving one unit above and below.
constexpr double Row = 20;
// Each row, section table and heading list has exactly this many columns; shorter rows are padded.
constexpr int Cols = 6;

// The sans-serif style hint lets Qt fall back to another sans-serif face when DejaVu Sans is
// absent. Sizes are in pixels.
QFont face(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The columns of each section: left edge, width, right-aligned.
struct Coluna {
    // A width of 0 marks an unused column; the bands hide fields whose width is 0.
    double left, width;
    bool right;
};
struct Secao {
    // The section number of each row indexes secoes, so it must be 0..6.
    const char* titulos[Cols];
    Coluna col[Cols];
};
// 0 paper, 1 print runs, 2 sellers, 3 prizes, 4 spin, 5 result, 6 draws' codes.
const Secao secoes[] = {
    {{"Papel", "Cartelas", "", "", "", ""},
     {{0, 470, false}, {480, 110, true}, {0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}},
    {{"Data", "Modelo", "Cartelas", "Folhas", "Saída", "Situação"},
     {{0, 100, false},
      {104, 170, false},
      {278, 110, false},
      {392, 44, true},
      {442, 190, false},
      {636, 64, false}}},
    {{"Vendedor", "Cartelas", "Qtde.", "Valor", "", ""},
     {{0, 150, false}, {154, 370, false}, {528, 56, true}, {590, 110, true}, {0, 0, false}, {0, 0, false}}},
    {{"Prêmio / padrão", "Pedra", "Cartela", "Lote / lanç.", "Desempate", "Valor"},
     {{0, 230, false},
      {234, 86, false},
      {324, 60, true},
      {392, 90, false},
      {486, 110, false},
      {600, 100, true}}},
    {{"Giro", "Cartela", "Lote", "Lançamento", "", ""},
     {{0, 120, false}, {124, 120, true}, {260, 120, true}, {390, 120, true}, {0, 0, false}, {0, 0, false}}},
    {{"Resultado", "Valor", "", "", "", ""},
     {{0, 470, false}, {480, 220, true}, {0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}},
    {{"Registro do sorteio", "Código de verificação", "Pedras", "Ganhadores", "", ""},
     {{0, 230, false}, {234, 250, false}, {490, 70, true}, {566, 90, true}, {0, 0, false}, {0, 0, false}}},
};

// Row kinds: S section title, H column heading, D data, T total, A a note across the page,
// E a blank line.
class Linhas
{
public:
    // Keeps a reference to the data source, which setFechamento owns through m_rows.
    explicit Linhas(report::MemoryDataSource& m) : m_m(m) {}
    // The row is Tipo, Secao, then C1..C6. Missing columns become empty text, and columns beyond
    // six are dropped.
    void add(QChar tipo, int secao, const QStringList& c)
    {
        QVariantList row{QString(tipo), secao};
        for (int i = 0; i < Cols; ++i)
            row << (i < c.size() ? c.at(i) : QString());
        m_m.append(row);
    }
    // A section starts with its title row followed by its column-heading row.
    void titulo(int secao, const QString& t)
    {
        add(QLatin1Char('S'), secao, {t});
        QStringList h;
        for (const char* x : secoes[secao].titulos)
            h << QString::fromUtf8(x);
        add(QLatin1Char('H'), secao, h);
    }
    // A long text cut into lines of the column's room, the other columns on the first line only.
    void longa(int secao, const QStringList& c, int coluna, int room)
    {
        // Example with room 8 and "12-19, 25, 31-33": the first row takes "12-19," along with the
        // other columns, the next takes "25,", and the last takes "31-33". Where no ", " lies
        // within room, the text is cut at room.
        QString resto = c.value(coluna);
        QStringList first = c;
        bool primeira = true;
        do {
            QString parte = resto;
            if (parte.size() > room) {
                int cut = int(parte.lastIndexOf(QStringLiteral(", "), room));
                if (cut <= 0) cut = room;
                parte = resto.left(cut + 1);
                resto = resto.mid(cut + 1).trimmed();
            } else {
                resto.clear();
            }
            // Continuation rows leave every other column empty.
            QStringList linha = primeira ? first : QStringList();
            while (linha.size() < Cols)
                linha << QString();
            linha[coluna] = parte;
            add(QLatin1Char('D'), secao, linha);
            primeira = false;
        } while (!resto.isEmpty());
    }
    // Breaks at the last space within room, or hard at room when there is none. Each piece becomes
    // an 'A' row, so an empty text adds no row.
    void nota(int secao, const QString& t, int room = 110)
    {
        QString resto = t;
        while (!resto.isEmpty()) {
            int cut =
                resto.size() > room ? int(resto.lastIndexOf(QLatin1Char(' '), room)) : int(resto.size());
            if (cut <= 0) cut = std::min(int(resto.size()), room);
            add(QLatin1Char('A'), secao, {resto.left(cut).trimmed()});
            resto = resto.mid(cut).trimmed();
        }
    }
    // Section 0 is harmless here because blank rows use the full width in their first column.
    void branco() { add(QLatin1Char('E'), 0, {}); }

private:
    report::MemoryDataSource& m_m;
};

// Gives the data source's column names C1..C6, which the detail fields are bound to.
QString fields(int i)
{
    return QStringLiteral("C%1").arg(i + 1);
}

} // namespace

TFormFechamento::TFormFechamento() : report::Report(QStringLiteral("TFormFechamento"))
{
    title = QStringLiteral("Fechamento do evento");
    // 12 mm margins on A4.
    page = report::PageSetup::a4Portrait(12);

    // The header holds the top label, a rule at y = 20 and the heading labels at y = 26.
    report::Band& header = addBand(report::BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 48);
    auto& topo = header.addLabel(QStringLiteral("LabelTopo"), QRectF(0, 0, Width, 18), QString());
    topo.font = face(10);
    topo.color = QColor(90, 90, 90);
    header.addLine(QStringLiteral("LinhaTopo"), QRectF(0, 20, Width, 0), QPen(QColor(150, 150, 150), 1));
    for (int i = 0; i < Cols; ++i) {
        // This placeholder geometry is replaced on every page by beforePrint.
        auto& e = header.addLabel(QStringLiteral("LabelCab%1").arg(i + 1), QRectF(0, 26, 10, Row), QString());
        e.font = face(11, true);
        e.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        e.background = QColor(225, 225, 225);
    }
    // Reads the data row about to print. For D, T or A rows, meaning inside a section, it shows
    // that section's headings at its column positions. For S, H and E rows, or at the end of the
    // data, it hides them all.
    header.beforePrint = [this](report::Band& b) {
        // The column heading again when a page begins inside a section.
        const report::DataSource* s = dataSource();
        const QString tipo = s && !s->eof() ? s->value(QStringLiteral("Tipo")).toString() : QString();
        const bool dentro =
            tipo == QLatin1String("D") || tipo == QLatin1String("T") || tipo == QLatin1String("A");
        const int secao = s ? s->value(QStringLiteral("Secao")).toInt() : 0;
        for (int i = 0; i < Cols; ++i) {
            report::Element* e = b.element(QStringLiteral("LabelCab%1").arg(i + 1));
            const Coluna& c = secoes[secao].col[i];
            e->visible = dentro && c.width > 0;
            e->rect = QRectF(c.left, 26, c.width, Row);
            e->text = QString::fromUtf8(secoes[secao].titulos[i]);
            e->alignment = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
        return true;
    };

    // The title band shows the report title and, below it, the emission time filled in by
    // setFechamento.
    report::Band& t = addBand(report::BandKind::Title, QStringLiteral("TitleBand1"), 70);
    auto& titulo = t.addLabel(QStringLiteral("LabelTitulo"), QRectF(0, 0, Width, 36), title);
    titulo.font = face(24, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    auto& sub = t.addLabel(QStringLiteral("LabelEmissao"), QRectF(0, 38, Width, 22), QString());
    sub.font = face(12);
    sub.alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    // One detail band prints per data row, whatever its kind.
    report::Band& d = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), Row + 2);
    d.font = face(11);
    // A background shape without an outline, whose fill is chosen per row.
    d.addShape(QStringLiteral("ShapeFundo"), QRectF(0, 0, Width, Row + 2)).pen = Qt::NoPen;
    for (int i = 0; i < Cols; ++i) {
        auto& e = d.addField(QStringLiteral("DB%1").arg(i + 1), QRectF(0, 1, 10, Row), fields(i));
        e.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        e.shrinkToFit();
    }
    // Restyles the same six fields for every row from its kind and section.
    d.beforePrint = [this](report::Band& b) {
        const report::DataSource* s = dataSource();
        const QString tipo = s->value(QStringLiteral("Tipo")).toString();
        const int secao = s->value(QStringLiteral("Secao")).toInt();
        report::Element* fundo = b.element(QStringLiteral("ShapeFundo"));
        // Heading rows are shaded darker, total rows lighter, and all other rows have no fill.
        fundo->brush = tipo == QLatin1String("H")   ? QBrush(QColor(225, 225, 225))
                       : tipo == QLatin1String("T") ? QBrush(QColor(240, 240, 240))
                                                    : QBrush(Qt::NoBrush);
        for (int i = 0; i < Cols; ++i) {
            report::Element* e = b.element(QStringLiteral("DB%1").arg(i + 1));
            Coluna c = secoes[secao].col[i];
            // Section titles, notes and blank rows span the full width in the first column, so
            // long text is not cut to that section's first column.
            if (tipo == QLatin1String("S") || tipo == QLatin1String("A") || tipo == QLatin1String("E"))
                c = i == 0 ? Coluna{0, Width, false} : Coluna{0, 0, false};
            e->visible = c.width > 0;
            e->rect = QRectF(c.left, 1, c.width, Row);
            e->alignment = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            // Section titles use 15 px bold; heading and total rows use 11 px bold; the rest use
            // 11 px regular. Notes are brown.
            e->font =
                face(tipo == QLatin1String("S") ? 15 : 11,
                     tipo == QLatin1String("S") || tipo == QLatin1String("H") || tipo == QLatin1String("T"));
            e->color = tipo == QLatin1String("A") ? QColor(150, 60, 0) : QColor(Qt::black);
        }
        return true;
    };
}

void TFormFechamento::setFechamento(const Fechamento& f, const QDateTime& emitted)
{
    QStringList nomes{QStringLiteral("Tipo"), QStringLiteral("Secao")};
    for (int i = 0; i < Cols; ++i)
        nomes << fields(i);
    // Detaches the old data source before m_rows is replaced, so the report never points at a
    // destroyed source.
    setDataSource(nullptr);
    m_rows = std::make_unique<report::MemoryDataSource>(nomes);
    Linhas l(*m_rows);
    const QString emissao = emitted.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    element(QStringLiteral("LabelEmissao"))->text = QStringLiteral("Emitido em ") + emissao;
    element(QStringLiteral("LabelTopo"))->text =
        QStringLiteral("Fechamento do evento · emitido em ") + emissao;
    // A missing value prints as "não informado".
    const auto money = [](const std::optional<qint64>& v) {
        return v ? reais(*v) : QStringLiteral("não informado");
    };

    // Paper.
    l.titulo(0, QStringLiteral("Papel"));
    l.add(QLatin1Char('D'), 0,
          {QStringLiteral("Cartelas impressas (emissões completas, cada cartela uma vez)"),
           quantidade(f.impressas)});
    l.add(QLatin1Char('D'), 0,
          {QStringLiteral("Reimpressões (cartelas impressas mais de uma vez)"), quantidade(f.reimpressoes)});
    l.add(QLatin1Char('D'), 0, {QStringLiteral("Cartelas vendidas (validadas)"), quantidade(f.vendidas)});
    l.add(QLatin1Char('D'), 0, {QStringLiteral("   vendidas e impressas"), quantidade(f.vendidasImpressas)});
    l.add(QLatin1Char('D'), 0,
          {QStringLiteral("   vendidas sem emissão no registro"),
           quantidade(qint64(f.vendidasSemEmissao.size()))});
    l.add(QLatin1Char('D'), 0,
          {QStringLiteral("Cartelas impressas e não vendidas"), quantidade(f.naoVendidas)});
    l.add(QLatin1Char('D'), 0,
          {QStringLiteral("Cartelas só de emissões canceladas"), quantidade(f.emCanceladas)});
    // This identity always holds because contaPapel counts every printed card as either sold or
    // unsold.
    l.add(QLatin1Char('T'), 0,
          {QStringLiteral("Conferência: impressas = vendidas e impressas + não vendidas"),
           QStringLiteral("%1 = %2 + %3")
               .arg(quantidade(f.impressas), quantidade(f.vendidasImpressas), quantidade(f.naoVendidas))});
    if (!f.vendidasSemEmissao.empty())
        l.nota(0, QStringLiteral("Atenção: cartelas vendidas que o registro de emissões não imprimiu "
                                 "(impressas em outro lugar ou "
                                 "antes de o registro existir): ") +
                      faixas(f.vendidasSemEmissao));
    l.branco();

    l.titulo(1, QStringLiteral("Emissões"));
    for (const Emissao& e : f.emissoes)
        l.add(QLatin1Char('D'), 1,
              {e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")), e.modelo,
               QStringLiteral("%1 a %2").arg(e.inicial).arg(e.final), QString::number(e.folhas), e.saida,
               Emissoes::situacao(e.completa)});
    if (f.emissoes.empty()) l.nota(1, QStringLiteral("Nenhuma emissão registrada."));
    l.branco();

    l.titulo(2, QStringLiteral("Vendedores"));
    // Sellers' card ranges wrap in column 1 at 58 characters, with the name, count and value on
    // the first line only.
    for (const Vendedor& v : f.vendedores)
        l.longa(2,
                {v.nome(), faixas(v.cartelas), quantidade(qint64(v.cartelas.size())),
                 f.contas.preco ? reais(qint64(v.cartelas.size()) * *f.contas.preco) : QString()},
                1, 58);
    l.add(QLatin1Char('T'), 2,
          {QStringLiteral("Total"), QString(), quantidade(f.somaVendedores()),
           f.contas.preco ? reais(f.entrada) : QString()});
    l.branco();

    l.titulo(3, QStringLiteral("Prêmios"));
    // The prizes arrive grouped by record, because monta appends them record by record; a note row
    // opens each record's group.
    QString registro;
    for (const Premio& p : f.premios) {
        if (p.registro != registro) {
            registro = p.registro;
            l.nota(3, QStringLiteral("Sorteio do registro ") + registro);
        }
        // Example: prize 2 with no caption and pattern "Cheia" gives "2º prêmio · Cheia". With no
        // prize number and no caption, only "Cheia" is shown.
        QString premio = p.premio ? QStringLiteral("%1º prêmio").arg(p.premio) : QString();
        if (!p.legenda.isEmpty()) premio += QStringLiteral(" (%1)").arg(p.legenda);
        premio = premio.isEmpty() ? p.tipo : premio + QStringLiteral(" · ") + p.tipo;
        // No lot shows "—". An entry number of 0 or none is omitted, so lot 7 with entry 3 gives
        // "7 / 3".
        QString lote = p.lote ? QString::number(*p.lote) : QStringLiteral("—");
        if (p.lan && *p.lan) lote += QStringLiteral(" / %1").arg(*p.lan);
        QString desempate;
        if (p.desempate)
            desempate = QStringLiteral("%1 %2")
                            .arg(*p.desempate)
                            .arg(p.venceDesempate ? QStringLiteral("(ganhou)") : QStringLiteral("(perdeu)"));
        else if (p.empate)
            desempate = QStringLiteral("empate");
        // The ball column gives the count and the ball padded to two digits, such as "30ª: 07", or
        // the count alone when the ball is unknown. The value is "—" for a lost tie-break and "sem
        // valor" for a paid prize with no value.
        l.add(QLatin1Char('D'), 3,
              {premio,
               p.pedra ? QStringLiteral("%1ª: %2").arg(p.pedras).arg(p.pedra, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("%1ª").arg(p.pedras),
               QString::number(p.cartela), lote, desempate,
               !p.pago() ? QStringLiteral("—")
               : p.valor ? reais(*p.valor)
                         : QStringLiteral("sem valor")});
    }
    if (f.premios.empty()) l.nota(3, QStringLiteral("Nenhum ganhador nos registros de sorteio."));
    l.add(QLatin1Char('T'), 3,
          {QStringLiteral("Total dos prêmios com valor"), QString(), QString(), QString(), QString(),
           reais(f.saida)});
    l.branco();

    // The spin section is left out entirely when there is no spin list.
    if (!f.giro.empty()) {
        l.titulo(4, QStringLiteral("Giro da sorte"));
        for (const PremioGiro& g : f.giro)
            l.add(QLatin1Char('D'), 4,
                  {QStringLiteral("%1º").arg(g.premio), QString::number(g.cartela), g.lote, g.lan});
        l.branco();
    }

    l.titulo(5, QStringLiteral("Resultado"));
    l.add(QLatin1Char('D'), 5, {QStringLiteral("Preço da cartela"), money(f.contas.preco)});
    l.add(QLatin1Char('D'), 5,
          {QStringLiteral("Entrada: %1 cartelas vendidas").arg(quantidade(f.vendidas)), reais(f.entrada)});
    l.add(QLatin1Char('D'), 5, {QStringLiteral("Saída: prêmios pagos com valor informado"), reais(f.saida)});
    if (f.premiosSemValor)
        l.add(QLatin1Char('D'), 5,
              {QStringLiteral("Prêmios sem valor informado"), QString::number(f.premiosSemValor)});
    l.add(QLatin1Char('T'), 5, {QStringLiteral("Saldo"), reais(f.saldo())});
    l.branco();

    l.titulo(6, QStringLiteral("Registros dos sorteios"));
    for (const SorteioFechado& s : f.sorteios) {
        l.add(QLatin1Char('D'), 6,
              {s.registro, s.codigo, QString::number(s.pedras), QString::number(s.ganhadores)});
        // The continuation and hash notes are indented under their draw's row.
        if (!s.continuadoEm.isEmpty()) l.nota(6, QStringLiteral("   retomado no registro ") + s.continuadoEm);
        if (!s.hash.isEmpty()) l.nota(6, QStringLiteral("   SHA-256: ") + s.hash);
    }
    if (f.sorteios.empty()) l.nota(6, QStringLiteral("Nenhum registro de sorteio na pasta."));
    l.branco();
    // Placed in section 5, so a page that begins at this note repeats the Result headings.
    l.nota(5, QStringLiteral(
                  "Assinatura do tesoureiro: ______________________________      Data: ____/____/________"));
    // Attached only after every row has been added.
    setDataSource(m_rows.get());
}

} // namespace fechamento
