/*
 * Exports the validated set to VALIDADAS.CSV and then stores the card table's numbers back into
 * the set. A scan in the chosen order appends one line per record, with its numbers taken from the
 * card table, to a buffer. The buffer is flushed each time it passes 1 MiB, and the remainder is
 * written before commit. rows is filled only after the file is committed, and fillNumbers runs
 * last.
 */
#include "validation/ValidatedList.h"

#include "app/Messages.h"
#include "app/OutputFile.h"
#include "cards/CardTable.h"
#include "validation/DirectValidation.h"

#include <QDir>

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
    app::OutputFile file(QDir(folder).filePath(QLatin1String(ValidadasCsv)));
    // Cancels the output, so the older file is left as it was, and passes the file's reason to
    // told.
    const auto notCreated = [&] {
        file.cancel();
        if (told) told->fail(file.errorMessage(), app::errorCaption());
        return ExportOutcome::NotCreated;
    };
    if (!file.open()) return notCreated();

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
            // A short write returns false, which stops the scan; the file already holds the
            // reason.
            if (out.size() > (1 << 20)) {
                if (file.write(out) != out.size()) return false; // the reason is in the file
                out.clear();
            }
            if (rows) listed.push_back(std::move(filled));
            return true;
        },
        order == ListOrder::Numero ? TableVali::Order::Numero : TableVali::Order::LoteLan);
    // A read failure that is not a write failure is recorded on the file, so the commit below
    // fails.
    if (!read && !file.failed())
        file.fail(QStringLiteral("Não foi possível ler o arquivo Validadas.cds. %1")
                      .arg(table.lastError())
                      .trimmed());
    if (!file.failed()) file.write(out);
    if (!file.commit()) return notCreated();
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
