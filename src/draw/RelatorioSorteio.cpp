/*
 * Builds a grouped report for a draw: a title band, a header for each group that repeats at the
 * top of a page when the group goes on there, one detail line per record, a footer with the
 * group's count, and a summary with the drawn balls. The bands share three fields that their
 * beforePrint callbacks set as the renderer goes. m_contagem counts details since the group's
 * header, m_emGrupo is true between header and footer, and m_cabecalhoPendente is true until the
 * first detail after a header. defineOrdem looks up the memo that montaResumo makes, so it must
 * run after it.
 */
#include "draw/RelatorioSorteio.h"

#include "report/Band.h"
#include "report/DataSource.h"
#include "report/Renderer.h"

namespace draw
{

namespace
{
QFont fonte(int px, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
} // namespace

RelatorioSorteio::RelatorioSorteio(const QString& name, const QString& title, const QString& groupField)
    : m_report(std::make_unique<report::Report>(name)), m_campoGrupo(groupField)
{
    m_report->page = report::PageSetup::letterPortrait(12);
    m_report->title = title;
    m_titulo = &m_report->addBand(report::BandKind::Title, QStringLiteral("BandTitulo"), 112);
    m_titulo->font = fonte(13);
}

RelatorioSorteio::~RelatorioSorteio() = default;

double RelatorioSorteio::largura() const
{
    return m_report->page.printable().width();
}

int RelatorioSorteio::paginas()
{
    return report::Renderer(*m_report).countPages();
}

void RelatorioSorteio::montaGrupo(const std::vector<Coluna>& colunas)
{
    const double w = largura();
    auto cabecalho = [&](report::Band& b) {
        b.font = fonte(13);
        report::Element& key = b.addField(QStringLiteral("Grupo"), QRectF(0, 2, w, 22), m_campoGrupo);
        key.font = fonte(15, true);
        for (const Coluna& c : colunas) {
            report::Element& t =
                b.addLabel(QStringLiteral("Titulo") + c.campo, QRectF(c.x, 26, c.largura, 18), c.titulo);
            t.font = fonte(12, true);
            t.alignment = c.alinhamento;
        }
        b.addLine(QStringLiteral("LinhaGrupo"), QRectF(0, 46, w, 0));
    };
    // A group that goes on over a page break gets its header again at the top of the new page.
    report::Band& topo =
        m_report->addBand(report::BandKind::PageHeader, QStringLiteral("BandRepeteGrupo"), 50);
    cabecalho(topo);
    // Skipped outside any group, and on a page where the group's own header has just printed with
    // no detail after it, so the header never shows twice in a row.
    topo.beforePrint = [this](report::Band&) { return m_emGrupo && !m_cabecalhoPendente; };

    report::Band& gh = m_report->addBand(report::BandKind::GroupHeader, QStringLiteral("BandGrupo"), 50);
    cabecalho(gh);
    const QString campo = m_campoGrupo;
    gh.groupKey = [campo](const report::DataSource& s) { return s.value(campo); };
    gh.beforePrint = [this](report::Band&) {
        // Each new group restarts the count and marks its header as printed with no detail yet.
        m_contagem = 0;
        m_emGrupo = true;
        m_cabecalhoPendente = true;
        return true;
    };

    report::Band& d = m_report->addBand(report::BandKind::Detail, QStringLiteral("BandDetalhe"), 20);
    d.font = fonte(13);
    for (const Coluna& c : colunas) {
        if (c.campo.isEmpty()) continue;
        // A column named "=" prints a literal equals sign instead of a field. A column with no
        // field prints nothing in the detail line, only its title in the headers.
        if (c.campo == QLatin1String("=")) {
            report::Element& eq =
                d.addLabel(QStringLiteral("LabelIgual"), QRectF(c.x, 1, c.largura, 18), QStringLiteral("="));
            eq.alignment = c.alinhamento;
            continue;
        }
        report::Element& f =
            d.addField(QStringLiteral("Campo") + c.campo, QRectF(c.x, 1, c.largura, 18), c.campo);
        f.alignment = c.alinhamento;
    }
    d.beforePrint = [this](report::Band&) {
        ++m_contagem;
        m_cabecalhoPendente = false;
        return true;
    };

    report::Band& gf =
        m_report->addBand(report::BandKind::GroupFooter, QStringLiteral("BandRodapeGrupo"), 30);
    gf.font = fonte(13, true);
    // The footer shares the header's key, so it closes exactly the group that header opened.
    gf.groupKey = gh.groupKey;
    gf.addLabel(QStringLiteral("LabelCartelas"), QRectF(0, 4, 90, 20), QStringLiteral("Cartelas:"));
    report::Element& n = gf.addLabel(QStringLiteral("LabelContagem"), QRectF(90, 4, 120, 20), QString());
    // Writes the count into the label just before the footer prints, then marks the group ended so
    // that a page break after it does not repeat the header.
    gf.beforePrint = [this, &n](report::Band&) {
        n.text = QString::number(m_contagem);
        m_emGrupo = false;
        return true;
    };
}

report::Band& RelatorioSorteio::montaResumo()
{
    const double w = largura();
    report::Band& s = m_report->addBand(report::BandKind::Summary, QStringLiteral("BandResumo"), 150);
    s.font = fonte(13);
    report::Element& l =
        s.addLabel(QStringLiteral("LabelPedras"), QRectF(0, 10, w, 20),
                   QStringLiteral(" ************************  PEDRAS SORTEADAS ************************"));
    l.font = fonte(13, true);
    l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    report::Element& m = s.addMemo(QStringLiteral("MemoOrdem"), QRectF(0, 36, w, 110));
    m.wordWrap = true;
    m.font = fonte(14, true);
    return s;
}

void RelatorioSorteio::defineOrdem(const QString& ordem)
{
    // Finds the memo by the name montaResumo gave it. Resetting the three fields lets each
    // rendering, including the one paginas runs, start outside any group.
    m_report->element(QStringLiteral("MemoOrdem"))->lines = QStringList{ordem};
    m_contagem = 0;
    m_emGrupo = false;
    m_cabecalhoPendente = false;
}

} // namespace draw
