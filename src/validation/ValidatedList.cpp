#include "validation/ValidatedList.h"

#include "cards/CardTable.h"
#include "validation/DirectValidation.h"

#include <QDir>
#include <QSaveFile>

namespace validation
{

QString listOrderCaption(ListOrder order)
{
    return order == ListOrder::Numero ? QStringLiteral("Listado por ordem de número da cartela")
                                      : QStringLiteral("Listado por ordem de lote e lançamento");
}

ExportOutcome exportValidadas(TableVali& table, const cards::CardTable& cards, const QString& folder,
                              ListOrder order, std::vector<ValiRecord>* rows, app::Outcome* told)
{
    QSaveFile file(QDir(folder).filePath(QLatin1String(ValidadasCsv)));
    if (!file.open(QIODevice::WriteOnly)) return ExportOutcome::NotCreated;

    QByteArray out = "NUMERO;LOTE;LAN;";
    for (int k = 1; k <= 24; ++k)
        out += "D" + QByteArray::number(k) + ';';
    out += "\r\n";
    std::vector<ValiRecord> listed;
    const bool read = table.forEach(
        [&](const ValiRecord& r) {
            ValiRecord filled = r;
            filled.numbers = cards.record(r.numero);
            out += QByteArray::number(r.numero) + ';';
            if (r.lote) out += QByteArray::number(*r.lote);
            out += ';';
            if (r.lan) out += QByteArray::number(*r.lan);
            out += ';';
            for (int k = 1; k <= 24; ++k)
                out += cards::numberText(filled.numbers, k) + ';';
            out += "\r\n";
            if (out.size() > (1 << 20)) {
                file.write(out);
                out.clear();
            }
            if (rows) listed.push_back(std::move(filled));
            return true;
        },
        order == ListOrder::Numero ? TableVali::Order::Numero : TableVali::Order::LoteLan);
    if (!read) {
        file.cancelWriting();
        return ExportOutcome::NotCreated;
    }
    file.write(out);
    if (!file.commit()) return ExportOutcome::NotCreated;
    if (rows) *rows = std::move(listed);
    // Cards imported without their numbers get them in the set too.
    if (!table.fillNumbers([&](int n) { return cards.record(n); })) {
        if (told) {
            told->ok = false;
            told->messages.push_back(writeFailure(table.lastError()));
        }
        return ExportOutcome::NumbersNotStored;
    }
    return ExportOutcome::Written;
}

} // namespace validation
