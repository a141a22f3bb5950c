/*
 * Builds and fills the partial report: the constructor lays out the title band, the group columns
 * and the summary, and `prepara` later finds several of these elements again by name. Because of
 * that, the names given here ("LabelTitulo", "LabelData", "LabelDataHora", "CampoFalta") must
 * match the lookups further down. `prepara` replaces the data source with the given rows and
 * stamps the ball count and the times. `preview` calls `prepara` with the clock's current time and
 * then shows the report.
 */
#include "draw/TFormPar.h"

#include "app/Services.h"
#include "report/Band.h"
#include "report/DataSource.h"
#include "report/PreviewService.h"

namespace draw
{

TFormPar::TFormPar()
    : RelatorioSorteio(QStringLiteral("TFormPar"), QStringLiteral("Relatório da pedra"),
                       QStringLiteral("Tipo"))
{
    // Full-width elements span `w`, and "LabelDataHora" starts at `w - 220` with a width of 220,
    // so its right edge meets the band's right edge.
    const double w = largura();
    report::Band& t = *titulo();
    report::Element& lt =
        t.addLabel(QStringLiteral("LabelTitulo"), QRectF(0, 0, w, 30), QStringLiteral("Parcial do sorteio"));
    lt.font = QFont(QStringLiteral("Arial"));
    lt.font->setPixelSize(22);
    lt.font->setBold(true);
    lt.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    t.addLabel(QStringLiteral("LabelEmissao"), QRectF(0, 36, 70, 18), QStringLiteral("Emissão:"));
    t.addLabel(QStringLiteral("LabelData"), QRectF(70, 36, 160, 18), QString());
    report::Element& dh =
        t.addLabel(QStringLiteral("LabelDataHora"), QRectF(w - 220, 36, 220, 18), QString());
    dh.alignment = Qt::AlignRight | Qt::AlignTop;
    t.addLine(QStringLiteral("LinhaTitulo"), QRectF(0, 60, w, 0), QPen(Qt::black, 2));
    report::Element& sub = t.addLabel(QStringLiteral("LabelSub"), QRectF(0, 70, w, 24),
                                      QStringLiteral("Sorteio parcial do Tombolaria"));
    sub.alignment = Qt::AlignHCenter | Qt::AlignTop;

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    // Each entry pairs a heading with a field name, an x offset, a width and an alignment; the
    // field names line up with the columns `prepara` gives the data source.
    montaGrupo(
        {{QStringLiteral("Cartela"), QStringLiteral("cartela"), 0, 56, Qt::AlignLeft | Qt::AlignVCenter},
         {QStringLiteral("Pedras faltando"), QStringLiteral("Falta"), 60, 420,
          Qt::AlignLeft | Qt::AlignVCenter},
         {QString(), QStringLiteral("pedras"), 484, 30, direita},
         {QString(), QStringLiteral("="), 516, 16, centro},
         {QStringLiteral("Acer"), QStringLiteral("Acertos"), 532, 40, direita},
         {QStringLiteral("Lan"), QStringLiteral("Lan"), 590, 50, direita},
         {QStringLiteral("Lote"), QStringLiteral("Lote"), 660, 60, direita}});
    // The missing numbers of the full card run long: a smaller type keeps them on their line.
    QFont falta(QStringLiteral("Arial"));
    falta.setPixelSize(11);
    // `element()` is dereferenced without a check, so this needs `montaGrupo` to have made an
    // element named "CampoFalta" for the "Falta" column.
    m_report->element(QStringLiteral("CampoFalta"))->font = falta;
    montaResumo();
}

void TFormPar::prepara(const std::vector<LinhaPar>& rows, int qtdSorteadas, const QString& ordem,
                       const QDateTime& agora)
{
    m_dados = std::make_unique<report::MemoryDataSource>(
        QStringList{QStringLiteral("Tipo"), QStringLiteral("cartela"), QStringLiteral("Lote"),
                    QStringLiteral("Lan"), QStringLiteral("pedras"), QStringLiteral("Acertos"),
                    QStringLiteral("Falta"), QStringLiteral("decres")});
    // A zero lot or launch becomes a null value so its cell prints blank: lote 0 shows nothing,
    // lote 7 shows 7.
    auto vazioSeZero = [](int v) { return v ? QVariant(v) : QVariant(); };
    // A row with no missing numbers is a card that has won, so it prints "* Bateu *" instead of an
    // empty field.
    for (const LinhaPar& r : rows)
        m_dados->append({r.tipo, r.cartela, vazioSeZero(r.lote), vazioSeZero(r.lan), r.pedras, r.acertos,
                         r.falta.isEmpty() ? QStringLiteral("* Bateu *") : r.falta, r.decres});
    m_report->setDataSource(m_dados.get());
    // Overwrites the constructor's placeholder title: 17 balls drawn gives "Relatório na 17a.
    // pedra sorteada.".
    m_report->element(QStringLiteral("LabelTitulo"))->text =
        QStringLiteral("Relatório na %1a. pedra sorteada.").arg(qtdSorteadas);
    m_report->element(QStringLiteral("LabelData"))->text = agora.toString(QStringLiteral("dd/MM/yyyy"));
    m_report->element(QStringLiteral("LabelDataHora"))->text =
        agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    defineOrdem(ordem);
}

void TFormPar::preview(const std::vector<LinhaPar>& rows, int qtdSorteadas, const QString& ordem)
{
    // The time comes from the app clock here, so callers of `prepara` can pass a time of their
    // own.
    prepara(rows, qtdSorteadas, ordem, app::clock().now());
    report::previewer().preview(*m_report, 0);
}

} // namespace draw
