#include "draw/TFormSantinho.h"

#include "app/Services.h"
#include "report/Band.h"
#include "report/DataSource.h"
#include "report/PreviewService.h"

namespace draw
{

TFormSantinho::TFormSantinho()
    : RelatorioSorteio(QStringLiteral("TFormSantinho"), QStringLiteral("Resultado do sorteio"),
                       QStringLiteral("Ordem"))
{
    const double w = largura();
    report::Band& t = *titulo();
    report::Element& lt =
        t.addLabel(QStringLiteral("LabelTitulo"), QRectF(0, 0, w, 34), QStringLiteral("Tombolaria"));
    lt.font = QFont(QStringLiteral("Arial"));
    lt.font->setPixelSize(26);
    lt.font->setBold(true);
    lt.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    t.addLabel(QStringLiteral("LabelEmissao"), QRectF(0, 40, 70, 18), QStringLiteral("Emissão:"));
    t.addLabel(QStringLiteral("LabelData"), QRectF(70, 40, 160, 18), QString());
    report::Element& res = t.addLabel(QStringLiteral("LabelResultado"), QRectF(0, 66, w, 24), QString());
    res.alignment = Qt::AlignHCenter | Qt::AlignTop;
    res.font = QFont(QStringLiteral("Arial"));
    res.font->setPixelSize(16);
    res.font->setBold(true);
    t.addLine(QStringLiteral("LinhaTitulo"), QRectF(0, 96, w, 0), QPen(Qt::black, 2));

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    montaGrupo({{QStringLiteral("Cartela"), QStringLiteral("Numero"), 0, 80, direita},
                {QStringLiteral("Lote"), QStringLiteral("Lote"), 120, 80, direita},
                {QStringLiteral("Lan"), QStringLiteral("Lan"), 240, 80, direita}});
    montaResumo();
}

void TFormSantinho::prepara(const std::vector<LinhaMenos>& rows, const QDateTime& agora)
{
    m_dados = std::make_unique<report::MemoryDataSource>(QStringList{
        QStringLiteral("Ordem"), QStringLiteral("Numero"), QStringLiteral("Lote"), QStringLiteral("Lan")});
    for (const LinhaMenos& r : rows)
        m_dados->append({r.ordem, r.numero, r.lote ? QVariant(*r.lote) : QVariant(),
                         r.lan ? QVariant(*r.lan) : QVariant()});
    m_report->setDataSource(m_dados.get());
    m_report->element(QStringLiteral("LabelData"))->text = agora.toString(QStringLiteral("dd/MM/yyyy"));
    m_report->element(QStringLiteral("LabelResultado"))->text =
        QStringLiteral("RESULTADO DE ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    defineOrdem(m_ordem);
}

void TFormSantinho::preview(const std::vector<LinhaMenos>& rows)
{
    prepara(rows, app::clock().now());
    report::previewer().preview(*m_report, 0);
}

} // namespace draw
