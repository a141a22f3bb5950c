/*
 * Reads a validation file made on an auxiliary machine and merges its cards into the validated
 * set. ValiImportFile::open finds the Ctl, Lote and Lan fields without regard to case and requires
 * Ctl. forEach always reads three columns, putting NULL in place of an absent field.
 * checkImportFile is a quick gate: the path must exist, the first row's Ctl must be an integer,
 * and the count must be at least 1. mergeImportFile handles every row inside one transaction on
 * the set: it skips bad or out-of-range cards, counts repeats and unknown cards, and inserts the
 * rest.
 */
#include "validation/ValiImport.h"

#include "app/Messages.h"
#include "cards/CardRecord.h"
#include "cards/CardTable.h"
#include "store/Field.h"
#include "store/OutsideFile.h"
#include "validation/DirectValidation.h"
#include "validation/TableVali.h"

#include <QFile>
#include <QFileInfo>

namespace validation
{

namespace
{

QString quote(const QString& name)
{
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

ValiImportFile::~ValiImportFile() = default;

std::unique_ptr<ValiImportFile> ValiImportFile::open(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<ValiImportFile>();
    };
    QString why;
    std::unique_ptr<ValiImportFile> f(new ValiImportFile);
    f->m_file = store::OutsideFile::open(path, &why);
    if (!f->m_file) return fail(why);
    QStringList names;
    if (!f->m_file->fields(&names, &why)) return fail(why);
    for (const QString& name : names) {
        const QString lower = name.toLower();
        // When several names match a field, as with "CTL" and "ctl", the first one in field order
        // wins.
        if (lower == QLatin1String("ctl") && f->m_ctl.isEmpty()) f->m_ctl = quote(name);
        if (lower == QLatin1String("lote") && f->m_lote.isEmpty()) f->m_lote = quote(name);
        if (lower == QLatin1String("lan") && f->m_lan.isEmpty()) f->m_lan = quote(name);
    }
    if (f->m_ctl.isEmpty()) return fail(QStringLiteral("campo \"Ctl\" ausente"));
    return f;
}

qint64 ValiImportFile::count()
{
    return m_file->count();
}

bool ValiImportFile::forEach(const std::function<bool(const Row&)>& fn)
{
    // Absent Lote or Lan is selected as a literal NULL, which keeps the cells at positions 0, 1
    // and 2.
    const QStringList columns = {m_ctl, m_lote.isEmpty() ? QStringLiteral("NULL") : m_lote,
                                 m_lan.isEmpty() ? QStringLiteral("NULL") : m_lan};
    // One Row is reused and overwritten for every row, so fn must copy whatever it keeps.
    Row row;
    return m_file->forEach(columns, [&](const std::vector<store::OutsideFile::Cell>& cells) {
        row.ctl = cells[0].text;
        row.ctlValid = cells[0].isInt;
        row.card = cells[0].value;
        row.lote = cells[1].text;
        row.loteValue = cells[1].value;
        row.lan = cells[2].text;
        row.lanValue = cells[2].value;
        return fn(row);
    });
}

QString importCheckCaption()
{
    return QStringLiteral("Verificação do arquivo a importar");
}

namespace
{
void tellMissing(app::Outcome& told)
{
    told.fail(QStringLiteral("Caminho ou nome de arquivo não encontrado"), importCheckCaption(),
              app::Icon::Information);
}
void tellInvalid(app::Outcome& told)
{
    told.fail(QStringLiteral("Arquivo de validação Inválido"), importCheckCaption(), app::Icon::Information);
}
} // namespace

qint64 checkImportFile(const QString& path, app::Outcome& told)
{
    // An empty path counts as missing, not as invalid.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        tellMissing(told);
        return -1;
    }
    auto file = ValiImportFile::open(path);
    bool firstValid = false;
    if (file)
        file->forEach([&](const ValiImportFile::Row& r) {
            firstValid = r.ctlValid;
            return false;
        });
    // A file that fails to open, a first row whose Ctl is not an integer, and an empty file
    // (firstValid stays false) all end here as invalid.
    const qint64 n = file && firstValid ? file->count() : -1;
    if (n < 1) {
        tellInvalid(told);
        return -1;
    }
    return n;
}

MergeResult mergeImportFile(TableVali& table, const cards::CardTable& cards, const QString& path,
                            const std::function<void(int)>& progress,
                            const std::function<void(const QString&)>& log)
{
    MergeResult result;
    // Progress 0 is reported before any check, so a caller sees it even when the file is refused.
    if (progress) progress(0);
    auto addLog = [&](const QString& line) {
        result.log << line;
        if (log) log(line);
    };
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        tellMissing(result);
        return result;
    }
    auto file = ValiImportFile::open(path);
    if (!file) {
        tellInvalid(result);
        return result;
    }
    // The total is at least 1 so the percentage never divides by zero. Skipped rows are part of
    // the total but not of handled, so the bar may end below 100.
    const qint64 total = std::max<qint64>(1, file->count());
    qint64 handled = 0;
    int lastPercent = 0;
    bool writeFailed = false;
    // One transaction holds every insert. If it cannot begin, the short-circuit below keeps
    // forEach from running at all.
    store::Transaction tr(table.file());
    if (!tr.ok()) writeFailed = true;
    const bool readOk = !writeFailed && file->forEach([&](const ValiImportFile::Row& r) {
        if (!r.ctlValid) {
            addLog(QStringLiteral("Cartela %1 ignorada: não é um valor inteiro válido.")
                       .arg(app::printableText(r.ctl.trimmed())));
            return true;
        }
        // Card numbers outside 1..cards::MaxCardNumber are logged and skipped, and they do not
        // advance progress.
        if (r.card > cards::MaxCardNumber || r.card < 1) {
            addLog(QStringLiteral("Cartela %1 ignorada: fora da faixa de 1 a 99999.").arg(r.ctl.trimmed()));
            return true;
        }
        ++handled;
        // Example: with 200 rows, the 50th valid row gives 25, and progress is called only when
        // the value changes.
        const int percent = int(handled * 100 / total);
        if (progress && percent != lastPercent) progress(percent);
        lastPercent = percent;
        // A card already in the set is logged with its lot and launch (0 when empty) and counted
        // as repeated.
        if (const auto found = table.find(r.card)) {
            addLog(QStringLiteral("Catela ") + QString::number(r.card) +
                   QStringLiteral(" já validada. Lote:") + QString::number(found->lote.value_or(0)) +
                   QStringLiteral(" Lan:") + QString::number(found->lan.value_or(0)));
            ++result.repeated;
            return true;
        }
        if (!cards.exists(r.card)) {
            addLog(QStringLiteral("Cartela %1 não encontrada: não foi validada.").arg(r.card));
            ++result.notFound;
            return true;
        }
        // A refused or failed insert stops the read and marks the whole merge as failed.
        if (!table.insert(r.card, r.loteValue, r.lanValue)) {
            writeFailed = true;
            return false;
        }
        ++result.inserted;
        return true;
    });
    // On a write failure or a failed commit, inserted is reset to 0 and done stays false, so the
    // caller reports that nothing was merged.
    if (writeFailed || !tr.commit()) {
        result.ok = false;
        result.messages.push_back(writeFailure(table.lastError()));
        result.inserted = 0;
        return result;
    }
    // A read that ended early with no write failure keeps what was committed, is logged, and still
    // counts as done.
    if (!readOk) addLog(QStringLiteral("Leitura do arquivo interrompida: arquivo danificado."));
    file.reset();
    addLog(QStringLiteral("OPERAÇÃO CONCLUIDA."));
    addLog(QStringLiteral("Cartalas inseridas =") + QString::number(result.inserted));
    addLog(QStringLiteral("Cartalas repetidas =") + QString::number(result.repeated));
    if (result.notFound > 0) {
        addLog(QStringLiteral("Cartelas não encontradas =") + QString::number(result.notFound));
        // The hint about the complement file is added only when the card table has none.
        if (cards.complementFile().isEmpty())
            addLog(QStringLiteral("Cartelas acima de 8999 existem somente com o arquivo de cartelas "
                                  "complementares (compl91nb.cds) na pasta do programa."));
    }
    result.done = true;
    return result;
}

} // namespace validation
