/*
 * Builds the result report and its verification block. The constructor lays out the title, three
 * right-aligned columns and a summary band, then makes that band taller to fit the code labels and
 * a QR picture beside them. `prepara` loads the rows and stamps the date. It applies the order
 * stored by `defineMemo` and fills or hides the verification block from what `defineCodigo`
 * stored. Both setters must therefore run before `prepara` or `preview` for their values to show.
 */
#include "draw/TFormSantinho.h"

#include "app/Services.h"
#include "draw/CodigoQR.h"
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
    // Below the balls drawn: the verification code of the draw's record.
    report::Band& r = montaResumo();
    // The block is appended below whatever the summary already holds (`y`). `lado` is the QR
    // square's side, and `texto` leaves room for the square plus a 12 px gap: with w = 700, texto
    // = 508 and the QR spans x 520 to 700.
    const double y = r.height, lado = 180, texto = w - lado - 12;
    // The QR runs from y+12 to y+192, inside the new height y+196; the register label ends at
    // y+142.
    r.height += lado + 16;
    r.addLine(QStringLiteral("LinhaCodigo"), QRectF(0, y + 4, w, 0));
    report::Element& titulo = r.addLabel(QStringLiteral("LabelCodigoTitulo"), QRectF(0, y + 16, texto, 20),
                                         QStringLiteral("Código de verificação do sorteio:"));
    titulo.font = QFont(QStringLiteral("Arial"));
    titulo.font->setPixelSize(15);
    titulo.font->setBold(true);
    report::Element& codigo =
        r.addLabel(QStringLiteral("LabelCodigo"), QRectF(0, y + 40, texto, 36), QString());
    codigo.font = QFont(QStringLiteral("DejaVu Sans Mono"));
    codigo.font->setStyleHint(QFont::Monospace);
    codigo.font->setPixelSize(28);
    codigo.font->setBold(true);
    report::Element& hash = r.addLabel(QStringLiteral("LabelHash"), QRectF(0, y + 82, texto, 16), QString());
    hash.font = QFont(QStringLiteral("DejaVu Sans Mono"));
    hash.font->setStyleHint(QFont::Monospace);
    hash.font->setPixelSize(10);
    // At 10 px the full hash in upper case can still be wider than `texto`, hence `shrinkToFit`.
    hash.shrinkToFit();
    report::Element& onde =
        r.addLabel(QStringLiteral("LabelRegistro"), QRectF(0, y + 102, texto, 40), QString());
    onde.font = QFont(QStringLiteral("Arial"));
    onde.font->setPixelSize(11);
    onde.wordWrap = true;
    report::Element& qr = r.addPicture(QStringLiteral("ImagemQR"), QRectF(w - lado, y + 12, lado, lado),
                                       report::PictureFit::KeepAspect);
    qr.sharp = true;
}

void TFormSantinho::prepara(const std::vector<LinhaMenos>& rows, const QDateTime& agora)
{
    m_dados = std::make_unique<report::MemoryDataSource>(QStringList{
        QStringLiteral("Ordem"), QStringLiteral("Numero"), QStringLiteral("Lote"), QStringLiteral("Lan")});
    // An absent lot or launch becomes a null value, so its cell prints blank.
    for (const LinhaMenos& r : rows)
        m_dados->append({r.ordem, r.numero, r.lote ? QVariant(*r.lote) : QVariant(),
                         r.lan ? QVariant(*r.lan) : QVariant()});
    m_report->setDataSource(m_dados.get());
    m_report->element(QStringLiteral("LabelData"))->text = agora.toString(QStringLiteral("dd/MM/yyyy"));
    m_report->element(QStringLiteral("LabelResultado"))->text =
        QStringLiteral("RESULTADO DE ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Uses the order kept by `defineMemo`, not a parameter, so a stale or empty `m_ordem` is
    // applied as it stands.
    defineOrdem(m_ordem);
    // An empty hash hides all six elements of the block. Their texts are still set below but not
    // printed, and the QR image is cleared.
    const bool comCodigo = !m_codigo.hash.isEmpty();
    for (const char* nome :
         {"LinhaCodigo", "LabelCodigoTitulo", "LabelCodigo", "LabelHash", "LabelRegistro", "ImagemQR"})
        m_report->element(QLatin1String(nome))->visible = comCodigo;
    m_report->element(QStringLiteral("LabelCodigo"))->text = codigoCurto(m_codigo.hash);
    m_report->element(QStringLiteral("LabelHash"))->text = m_codigo.hash.toUpper();
    m_report->element(QStringLiteral("LabelRegistro"))->text =
        QStringLiteral("SHA-256 do registro %1 até a linha %2, que anota este relatório. Confira o registro "
                       "com: tombolaria-cli verifica-sorteio %1")
            .arg(m_codigo.arquivo)
            .arg(m_codigo.linha);
    // The QR encodes the hash's Latin-1 bytes; without a hash the picture is an empty image.
    m_report->element(QStringLiteral("ImagemQR"))->image =
        comCodigo ? codigoQR(m_codigo.hash.toLatin1()) : QImage();
}

void TFormSantinho::preview(const std::vector<LinhaMenos>& rows)
{
    prepara(rows, app::clock().now());
    report::previewer().preview(*m_report, 0);
}

} // namespace draw
