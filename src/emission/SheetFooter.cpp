#include "emission/SheetFooter.h"

#include "cards/CardRecord.h"
#include "emission/Barcode.h"
#include "report/DataSource.h"
#include "report/Report.h"

#include <algorithm>

namespace emission
{

FooterHeights footerHeights(const QString& form)
{
    if (form == QLatin1String("TFormCar4") || form == QLatin1String("TFormCar4p")) return {70, 517, 552};
    if (form == QLatin1String("TFormCar6")) return {60, 354, 370};
    if (form == QLatin1String("TFormCar12")) return {70, 256, 268};
    return {0, 0, 0};
}

int sheetFirst(int n, int k)
{
    return k > 0 && n >= 1 ? n - (n - 1) % k : n;
}
int sheetLast(int n, int k)
{
    return k > 0 && n >= 1 ? std::min(sheetFirst(n, k) + k - 1, cards::MaxCardNumber) : n;
}

report::Band& addSheetFooter(report::Report& r, int k)
{
    report::Band& f = r.addBand(report::BandKind::PageFooter, QStringLiteral("QRRodape"), 0);
    f.width = 794;
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13); // 10 points at 96 per inch
    f.font = arial;
    QPen rule(Qt::black, 1, Qt::DashDotLine);
    const double edge = report::PageSetup::safeEdge();
    f.addLine(QStringLiteral("Linha"), QRectF(edge, 0, 794 - 2 * edge, 0), rule);
    f.addLabel(QStringLiteral("LabelNome"), QRectF(36, 16, 364, 18),
               QStringLiteral("Nome_______________________________________________"));
    f.addLabel(QStringLiteral("LabelFone"), QRectF(413, 15, 142, 18), QStringLiteral("Fone________________"));
    f.addLabel(QStringLiteral("LabelCartelas"), QRectF(562, 15, 80, 18), QString());
    report::Element& bar =
        f.addPicture(QStringLiteral("ImBarra"), QRectF(648, 5, 127, 40), report::PictureFit::TopLeft);
    bar.sharp = true;
    bar.background = Qt::white;
    report::Element* range = f.element(QStringLiteral("LabelCartelas"));
    f.beforePrint = [&r, range, &bar, k](report::Band&) {
        report::DataSource* s = r.dataSource();
        if (!s) return true;
        // The page ends when the next sheet's first card comes; after the last record the
        // source still stands on it, and that card ends the sheet (one of fewer cards when the
        // run stops at the highest card).
        const int n = s->value(QStringLiteral("Numero")).toInt();
        const int card = s->eof() ? n : n - 1;
        const int first = sheetFirst(card, k);
        const int last = s->eof() ? card : sheetLast(card, k);
        range->text = cards::fiveDigits(first) + QLatin1Char('-') + cards::fiveDigits(last);
        bar.image = GeraImagemBarra(sheetCode(first, last));
        return true;
    };
    return f;
}

void applyFooterOption(report::Report& r, report::Band& cardBand, bool on)
{
    const FooterHeights h = footerHeights(r.name);
    if (report::Band* f = r.band(QStringLiteral("QRRodape"))) {
        f->height = on ? h.footerOn : 0;
        f->enabled = on;
        // The bar code stands 5 units below the rule; in a low footer it goes up to 2 units
        // below it and its bars get shorter, so that they end 5 mm above the paper's bottom edge
        // (which lies up to a unit above the page's last unit: the page is laid out in whole
        // units).
        if (report::Element* bar = on ? f->element(QStringLiteral("ImBarra")) : nullptr) {
            const double room = f->height - report::PageSetup::unprintableEdge() - 1;
            const double top = std::clamp(room - 40, 2.0, 5.0);
            bar->rect = QRectF(bar->rect.left(), top, bar->rect.width(), std::min(40.0, room - top));
        }
    }
    cardBand.height = on ? h.cardOn : h.cardOff;
}

} // namespace emission
