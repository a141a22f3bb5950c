/*
 * Prepares the program folder before the windows open and reports the outcome in a StartupResult.
 * run checks that the folder takes writes, settles leftover journals, then takes the kept files in
 * a fixed order (premios, dados, empresas, validadas, emissoes, contas), keeping, upgrading,
 * moving aside or creating each, and stops at the first failure. Premios comes first because it
 * opens the settings record, whose letters later go into the draw file. After the kept files the
 * card table is filled and the draw's scratch files are made. Each problem adds a message with
 * caption and icon, and the message about files moved aside is put before the others.
 */
#include "app/Startup.h"

#include "app/Messages.h"
#include "app/SettingsRecord.h"
#include "store/Schemas.h"
#include "store/Sql.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace app
{

namespace sch = store::schemas;

namespace
{

QString fileNameOf(const char* name)
{
    return QString::fromLatin1(name);
}

// Removes the file and every companion name store::companionFiles gives for it; a removal that
// fails is passed over.
void removeWithJournal(const QString& p)
{
    for (const QString& f : store::companionFiles(p))
        QFile::remove(f);
}

} // namespace

Startup::Startup(const QString& folder, cards::CardTable& cards, SettingsRecord& settings)
    : m_folder(folder), m_cards(&cards), m_settings(&settings)
{
}

// Used by checkOne, which only probes and moves files; run dereferences the cards and settings
// given to the other constructor.
Startup::Startup(const QString& folder) : m_folder(folder) {}

QString Startup::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

QString Startup::asideName(const QString& fileName, const QDateTime& when)
{
    // For "Pedras.cds" the result is "Pedras.cds.ilegivel-" followed by the date and time as
    // yyyyMMdd-HHmmss.
    return fileName + QStringLiteral(".ilegivel-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

Startup::State Startup::probe(const QString& name, const QString& field, QString* detail,
                              const store::Schema& schema, const QStringList& keys) const
{
    // Checks go from cheap to costly: existence, kind of entry, the store's own probe, then the
    // field list against field, keys and schema.
    const QString p = path(name);
    const QFileInfo info(p);
    if (!info.exists()) return State::Missing;
    if (!info.isFile()) {
        *detail = QStringLiteral("não é um arquivo");
        return State::Inaccessible;
    }
    const store::FileProbe probed = store::probeFile(p);
    if (probed.verdict != store::FileProbe::Verdict::Sound) {
        *detail = probed.detail;
        switch (probed.verdict) {
        case store::FileProbe::Verdict::Unreadable:
            return State::Unreadable;
        case store::FileProbe::Verdict::Damaged:
            return State::Damaged;
        default:
            return State::Inaccessible;
        }
    }
    const QStringList& fields = probed.fields;

    // A required field that is absent gives LacksField before the schema is looked at; an empty
    // field skips this test.
    if (!field.isEmpty() && !fields.contains(field, Qt::CaseInsensitive)) return State::LacksField;
    if (schema.empty()) return State::Readable;
    // A file without a field its records cannot do without, or sharing none with what it should
    // hold, is some other file under this name: it cannot be used.
    for (const QString& key : keys)
        if (!fields.contains(key, Qt::CaseInsensitive)) {
            *detail = QStringLiteral("falta o campo \"%1\"").arg(key);
            return State::Unreadable;
        }
    int shared = 0;
    for (const store::Field& f : schema)
        shared += fields.contains(f.name, Qt::CaseInsensitive) ? 1 : 0;
    if (shared == 0) {
        *detail = QStringLiteral("nenhum dos campos do arquivo é conhecido");
        return State::Unreadable;
    }
    // Only the schema's fields are counted and extra fields in the file are ignored: a schema of
    // 10 fields of which the file has 7 gives Incomplete, and all 10 give Readable.
    return shared < int(schema.size()) ? State::Incomplete : State::Readable;
}

bool Startup::moveAsideFile(const QString& folder, const QString& name, QString* newName, QString* error)
{
    const QDir dir(folder);
    const QString from = dir.filePath(name);
    // The time comes from the installed clock, so tests with a scripted clock get a fixed name.
    const QString base = asideName(name, clock().now());
    QString to = dir.filePath(base);
    // While a name is taken, -2, -3 and so on are tried after the base.
    for (int i = 2; QFileInfo::exists(to); ++i)
        to = dir.filePath(base + QStringLiteral("-%1").arg(i));
    QFile file(from);
    if (!file.rename(to)) {
        if (error) *error = file.errorString();
        return false;
    }
    // A journal or log left beside the file belongs to it: it goes along, and never touches the
    // new file.
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(from + suffix)) QFile::rename(from + suffix, to + suffix);
    // The returned name has no folder, the form the moved-aside message lists.
    if (newName) *newName = QFileInfo(to).fileName();
    return true;
}

bool Startup::moveAside(const QString& name)
{
    QString newName, error;
    // A failed rename is reported as a file that could not be opened and stops the preparation of
    // that file.
    if (!moveAsideFile(m_folder, name, &newName, &error)) return failOpen(name, error);
    m_result.movedAside << newName;
    return true;
}

bool Startup::upgrade(const QString& name, const store::Schema& schema, const QVariantMap& defaults)
{
    QStringList added;
    QString error;
    if (!store::upgradeInPlace(path(name), schema, defaults, &added, &error)) return fail(name, error);
    // A file is listed as upgraded only when fields were actually added.
    if (!added.isEmpty()) m_result.upgraded << name;
    return true;
}

StartupResult Startup::checkOne(const QString& folder, const QString& name, const QString& field)
{
    Startup s(folder);
    QString detail;
    // One file checked on its own: every unusable state short of Inaccessible, a file lacking
    // field included, is moved aside, and the moved message is added at once.
    switch (s.probe(name, field, &detail)) {
    case State::Readable:
    case State::Missing:
        break;
    case State::Inaccessible:
        s.failOpen(name, detail);
        break;
    case State::Unreadable:
    case State::Damaged:
    case State::LacksField:
    case State::Incomplete:
        s.moveAside(name);
        break;
    }
    s.addMovedMessage();
    return s.m_result;
}

// fail and failOpen both clear ok and return false, so a caller can return their result directly;
// fail uses the creation wording, failOpen the opening one with the reason appended when there is
// one.
bool Startup::fail(const QString& name, const QString& reason)
{
    m_result.ok = false;
    m_result.messages.push_back({fileCreateErrorMessage(name, reason), errorCaption(), Icon::Error});
    return false;
}

bool Startup::failOpen(const QString& name, const QString& reason)
{
    m_result.ok = false;
    QString text = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(name);
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    m_result.messages.push_back({text, errorCaption(), Icon::Error});
    return false;
}

QString Startup::movedAsideMessage(const QStringList& moved)
{
    // One name gets the singular sentence; two or more are listed one per line in the plural one.
    if (moved.size() == 1)
        return QStringLiteral(
                   "Um arquivo de trabalho não pôde ser lido e foi guardado, sem alteração, como %1. "
                   "O programa continua com um arquivo novo no lugar dele.")
            .arg(moved.first());
    return QStringLiteral("Alguns arquivos de trabalho não puderam ser lidos e foram guardados, sem "
                          "alteração, com estes nomes:\n%1\nO programa continua com arquivos novos no "
                          "lugar deles.")
        .arg(moved.join(QLatin1Char('\n')));
}

void Startup::addMovedMessage()
{
    if (m_result.movedAside.isEmpty()) return;
    m_result.messages.push_back({movedAsideMessage(m_result.movedAside), movedAsideCaption(), Icon::Warning});
}

QString Startup::folderNotWritableMessage(const QString& folder, const QString& reason)
{
    QString text =
        QStringLiteral("Não é possível gravar na pasta do programa %1").arg(QDir::toNativeSeparators(folder));
    // The system's reason, when there is one, goes in parentheses before the closing advice.
    if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
    return text +
           QStringLiteral(". O programa guarda nela os seus arquivos de trabalho: use uma pasta em que se "
                          "possa gravar.");
}

bool Startup::checkFolderWritable()
{
    // A file made and removed at once: the only sure test (permissions, read-only media, ...).
    QTemporaryFile probe(path(QStringLiteral(".tombolaria-XXXXXX")));
    // QTemporaryFile fills in the XXXXXX and removes the file when probe goes out of scope.
    if (probe.open()) return true;
    m_result.ok = false;
    m_result.messages.push_back({folderNotWritableMessage(m_folder, probe.errorString()),
                                 QStringLiteral("Pasta do programa"), Icon::Error});
    return false;
}

void Startup::settleJournals()
{
    // A working file beside a "-journal" holding the pages of an operation that never finished
    // (a crash, a power cut) is complete only with it. Opening the pair and reading it makes
    // SQLite put the old pages back and empty the journal, so that from here on every file is
    // whole on its own, whatever reads or copies it. A file that does not open is left as it is:
    // the preparation below moves it aside with its journal.
    // A write-ahead log ("-wal", the draw's files) is folded into its file the same way.
    const QStringList journals = QDir(m_folder).entryList(
        {QStringLiteral("*.cds-journal"), QStringLiteral("*.cds-wal")}, QDir::Files | QDir::Hidden);
    for (const QString& journal : journals) {
        // The working file's name is what precedes the last '-': "Pedras.cds-journal" gives
        // "Pedras.cds".
        const QString name = journal.left(journal.lastIndexOf(QLatin1Char('-')));
        // An empty journal holds nothing to put back, and one whose file is gone or is not a
        // regular file has nothing to settle into.
        if (QFileInfo(path(journal)).size() == 0 || !QFileInfo(path(name)).isFile()) continue;
        store::settleJournal(path(name));
    }
}

void Startup::addRepeatedMessage(const QString& name)
{
    constexpr int Shown = 30; // a file written by another tool may repeat thousands
    QStringList numbers;
    // Only the first 30 numbers are listed: 45 repeats list 30 and end with " e mais 15".
    for (size_t i = 0; i < m_result.repeatedCards.size() && i < Shown; ++i)
        numbers << QString::number(m_result.repeatedCards[i]);
    QString list = numbers.join(QStringLiteral(", "));
    if (m_result.repeatedCards.size() > Shown)
        list += QStringLiteral(" e mais %1").arg(m_result.repeatedCards.size() - Shown);
    m_result.messages.push_back(
        {QStringLiteral(
             "O arquivo %1 tinha cartelas repetidas: %2. De cada uma ficou só o primeiro registro.")
             .arg(name, list),
         QStringLiteral("Cartelas validadas"), Icon::Warning});
}

StartupResult Startup::run()
{
    // The result starts empty on each run, and the settings record is closed so that premios.cds
    // is not held open while it is probed, upgraded or moved aside.
    m_result = StartupResult();
    m_settings->close();

    // Nothing else is tried in a folder that takes no writes.
    if (!checkFolderWritable()) return m_result;
    settleJournals();
    // The chain stops at the first file that fails, leaving the later ones untouched.
    bool ok = preparePremios() && prepareDados() && prepareEmpresas() && prepareValidadas() &&
              prepareKept(sch::Emissoes, sch::emissoes(), {QStringLiteral("Inicial")}, false) &&
              prepareKept(sch::Contas, sch::contas(), {}, true);
    if (ok) {
        // The card table is filled only once every kept file is ready; a complement file that is
        // named but not fully read is a warning, not a failure.
        m_result.complement = m_cards->fill(m_folder);
        if (!m_result.complement.fileName.isEmpty() && !m_result.complement.readable)
            m_result.messages.push_back(
                {QStringLiteral("Não foi possível ler todo o arquivo de cartelas complementares %1 (%2). "
                                "As cartelas que dele faltarem não existirão até que o arquivo seja trocado.")
                     .arg(m_result.complement.fileName, m_result.complement.error),
                 QStringLiteral("Cartelas complementares"), Icon::Warning});
        // Sorteadas and Parcial are made first; Sorteio then takes the column letters from the
        // settings opened by preparePremios.
        ok = recreate(sch::Sorteadas, sch::sorteadas()) && recreate(sch::Parcial, sch::parcial());
        if (ok) {
            QString error;
            ok = createSorteio(m_folder, m_settings->letters(), &error) ||
                 fail(fileNameOf(sch::Sorteio), error);
        }
        // RodaSorte is made only when everything before it succeeded.
        ok = ok && recreate(sch::RodaSorte, sch::rodaSorte());
    }
    // The message about moved files comes first: it explains whatever follows.
    if (!m_result.movedAside.isEmpty()) {
        // The messages so far are copied, cleared, and re-added after the moved-aside one.
        StartupResult copy = m_result;
        m_result.messages.clear();
        addMovedMessage();
        m_result.messages.insert(m_result.messages.end(), copy.messages.begin(), copy.messages.end());
    }
    m_result.ok = ok && m_result.ok;
    return m_result;
}

bool Startup::preparePremios()
{
    const QString name = fileNameOf(sch::Premios);
    bool keep = false;
    // No field is required of premios.cds; an unusable file is moved aside, and a missing one is
    // created below.
    if (!keepOrMoveAside(name, &keep, sch::premios(), {}, SettingsRecord::defaults())) return false;
    m_result.premiosUpgraded = m_result.upgraded.contains(name);
    // Reached with no file when there was none or when it was just moved aside; the new one gets
    // the defaults in one transaction.
    if (!QFileInfo::exists(path(name))) {
        QString error;
        auto file = store::WorkFile::create(path(name), sch::premios(), &error);
        if (!file) return fail(name, error);
        store::Transaction t(*file);
        if (!t.ok() || !file->insertNamed(SettingsRecord::defaults()) || !t.commit())
            return fail(name, file->lastError());
        m_result.premiosCreated = true;
    }
    // Only now, with a sound file in place, is the settings record opened for the rest of the run.
    if (!m_settings->open(m_folder)) return fail(name, QStringLiteral("o arquivo não abre"));
    return true;
}

bool Startup::keepOrMoveAside(const QString& name, bool* keep, const store::Schema& schema,
                              const QStringList& keys, const QVariantMap& defaults)
{
    QString detail;
    *keep = false;
    // No field is passed to probe here, so LacksField cannot come back; keep is true only for a
    // file used as it is or upgraded in place.
    switch (probe(name, QString(), &detail, schema, keys)) {
    case State::Readable:
        *keep = true;
        return true;
    case State::Incomplete:
        *keep = true;
        // The fields the file lacks are added, using the given defaults.
        return upgrade(name, schema, defaults);
    case State::Inaccessible:
        return failOpen(name, detail);
    case State::Unreadable:
    case State::Damaged:
        return moveAside(name);
    case State::LacksField:
    case State::Missing:
        return true;
    }
    return true;
}

bool Startup::prepareDados()
{
    const QString name = fileNameOf(sch::Dados);
    const QVariantMap defaults{{QStringLiteral("Titulo"), QStringLiteral("BINGO EMPRESARIAL")}};
    bool keep = false;
    if (!keepOrMoveAside(name, &keep, sch::dados(), {}, defaults)) return false;
    // A kept file, upgraded or not, stays as it is; otherwise a new one is made holding one record
    // titled "BINGO EMPRESARIAL".
    if (keep) return true;
    QString error;
    auto file = store::WorkFile::create(path(name), sch::dados(), &error);
    if (!file) return fail(name, error);
    store::Transaction t(*file);
    if (!t.ok() || !file->insertNamed(defaults) || !t.commit()) return fail(name, file->lastError());
    m_result.dadosCreated = true;
    return true;
}

bool Startup::prepareKept(const char* fileName, const store::Schema& schema, const QStringList& keys,
                          bool oneRecord)
{
    const QString name = fileNameOf(fileName);
    bool keep = false;
    if (!keepOrMoveAside(name, &keep, schema, keys, {})) return false;
    if (keep) return true;
    QString error;
    auto file = store::WorkFile::create(path(name), schema, &error);
    if (!file) return fail(name, error);
    // With oneRecord (contas) the new file gets one record with no field given; without it
    // (emissoes) it starts empty.
    if (!oneRecord) return true;
    store::Transaction t(*file);
    if (!t.ok() || !file->insertNamed({}) || !t.commit()) return fail(name, file->lastError());
    return true;
}

bool Startup::prepareEmpresas()
{
    const QString name = fileNameOf(sch::Empresas);
    bool keep = false;
    // Pedra must be present for the file to be kept.
    if (!keepOrMoveAside(name, &keep, sch::empresas(), {QStringLiteral("Pedra")}, {})) return false;
    if (keep) return true;
    QString error;
    auto file = store::WorkFile::create(path(name), sch::empresas(), &error);
    if (!file) return fail(name, error);
    store::Transaction t(*file);
    bool ok = t.ok();
    // A new file holds one record per ball, Pedra 1 to 75, written in one transaction; a failed
    // insert stops the loop and reports the file.
    for (int pedra = 1; ok && pedra <= 75; ++pedra)
        ok = file->insert({pedra});
    if (!ok || !t.commit()) return fail(name, file->lastError());
    m_result.empresasCreated = true;
    return true;
}

bool Startup::prepareValidadas()
{
    const QString name = fileNameOf(sch::Validadas);
    const QString oldName = fileNameOf(sch::OldVali);
    QStringList mergeFrom;
    QString detail;
    // Lote is the field a set from an older version lacks, and Numero the one no set can do
    // without.
    switch (probe(name, QStringLiteral("Lote"), &detail, sch::validadas(), {QStringLiteral("Numero")})) {
    case State::Readable:
    case State::Missing:
        break;
    case State::Incomplete:
        if (!upgrade(name, sch::validadas(), {})) return false;
        break;
    case State::Inaccessible:
        return failOpen(name, detail);
    case State::Unreadable:
    case State::Damaged:
        if (!moveAside(name)) return false;
        break;
    case State::LacksField: {
        // A set from an older version: it becomes "OldVali.cds" and is merged back below. Should
        // an "OldVali.cds" still wait for its merge, the older set goes under a name of its own
        // and is merged as well.
        QString target = oldName;
        // When OldVali.cds is still waiting, this set gets the set's name plus ".antigo-" and the
        // time instead, with a suffix added while that name is taken, and is listed for merging.
        if (QFileInfo::exists(path(target))) {
            target =
                name + QStringLiteral(".antigo-") + clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            for (int i = 2; QFileInfo::exists(path(target)); ++i)
                target += QStringLiteral("-%1").arg(i);
            mergeFrom << target;
        }
        QFile file(path(name));
        // A failed rename stops the preparation before any new set is made.
        if (!file.rename(path(target))) return fail(name, file.errorString());
        m_result.validadasConverted = true;
        break;
    }
    }

    QString error;
    std::unique_ptr<store::WorkFile> vali;
    // A set missing at this point (never there, moved aside or renamed as an old one) is created
    // empty and flagged as created.
    if (!QFileInfo::exists(path(name))) {
        vali = store::WorkFile::create(path(name), sch::validadas(), &error);
        m_result.validadasCreated = true;
    } else {
        vali = store::WorkFile::open(path(name), &error);
    }
    if (!vali) return fail(name, error);

    // The primary, unique index on "Numero". A set written by another tool may repeat a card:
    // the first of each number stays.
    bool indexed = false;
    {
        // The index is looked up by name; a set that already has it needs no cleaning.
        store::Statement has(*vali, store::sql::indexNamed(QLatin1String(sch::ValidadasIndex)));
        indexed = has.step();
    }
    if (!indexed) {
        store::Transaction t(*vali);
        const QString numero = vali->quotedField(QStringLiteral("Numero"));
        if (numero.isEmpty()) return fail(name, QStringLiteral("o arquivo não tem o campo \"Numero\""));
        {
            // Each repeated Numero is collected for the warning before the repeats are deleted,
            // keeping the first record of each number; the deletion, its count and the index
            // creation share one transaction.
            store::Statement repeated(*vali, store::sql::repeatedValues(numero));
            while (repeated.step())
                m_result.repeatedCards.push_back(repeated.intValue(0));
        }
        if (!vali->exec(store::sql::removeRepeats(numero))) return fail(name, vali->lastError());
        m_result.duplicatesRemoved = vali->changes();
        if (!vali->exec(QLatin1String(sch::ValidadasIndexSql)) || !t.commit())
            return fail(name, vali->lastError());
    }
    // The set is closed here because mergeOld opens it again for each source.
    vali.reset();
    if (!m_result.repeatedCards.empty()) addRepeatedMessage(name);

    // "OldVali.cds": merged into the set, then deleted.
    if (QFileInfo::exists(path(oldName))) {
        switch (probe(oldName, QStringLiteral("Numero"), &detail)) {
        case State::Readable:
            // OldVali.cds is put before any dated older set, so it is merged first.
            mergeFrom.prepend(oldName);
            break;
        case State::Inaccessible:
            return failOpen(oldName, detail);
        case State::Damaged: // merged as far as it reads, and kept
        case State::Incomplete:
            mergeFrom.prepend(oldName);
            break;
        case State::Unreadable:
            if (!moveAside(oldName)) return false;
            break;
        // A file with no Numero cannot be merged: it is kept and announced by the message below.
        case State::LacksField:
            m_result.oldValiKept = true;
            break;
        case State::Missing:
            break;
        }
    }
    // A source that fails to merge stops the preparation.
    for (const QString& source : mergeFrom)
        if (!mergeOld(source)) return false;
    if (m_result.oldValiKept)
        m_result.messages.push_back(
            {QStringLiteral(
                 "Algumas cartelas validadas da versão anterior (%1) não puderam ser lidas. O arquivo foi "
                 "mantido na pasta do programa; as demais cartelas já estão entre as validadas.")
                 .arg(oldName),
             QStringLiteral("Cartelas validadas"), Icon::Warning});
    return true;
}

bool Startup::mergeOld(const QString& name)
{
    const QString valiName = fileNameOf(sch::Validadas);
    QString error;
    auto vali = store::WorkFile::open(path(valiName), &error);
    if (!vali) return fail(valiName, error);
    bool unreadable = false;
    {
        // A source that does not open stays in the folder and the merge goes on without it.
        auto old = store::WorkFile::open(path(name), &error);
        if (!old) {
            m_result.oldValiKept = true;
            return true;
        }
        // The source is read as Numero plus N1 to N24 in rowid order; a column it lacks is read as
        // NULL.
        QStringList cols{old->quotedField(QStringLiteral("Numero"))};
        for (int k = 1; k <= 24; ++k) {
            const QString c = old->quotedField(QStringLiteral("N%1").arg(k));
            cols << (c.isEmpty() ? QStringLiteral("NULL") : c);
        }
        store::Statement read(*old, store::sql::selectRows(cols, {}, {QStringLiteral("rowid")}));
        store::Transaction t(*vali);
        QStringList target{vali->quotedField(QStringLiteral("Numero"))};
        for (int k = 1; k <= 24; ++k)
            target << vali->quotedField(QStringLiteral("N%1").arg(k));
        QStringList marks;
        for (int i = 0; i < 25; ++i)
            marks << QStringLiteral("?");
        // 25 placeholders, one for Numero and one per N field; OR IGNORE passes over a card number
        // already in the set, which counts as skipped rather than merged.
        store::Statement ins(*vali, QStringLiteral("INSERT OR IGNORE INTO registros (%1) VALUES (%2)")
                                        .arg(target.join(','), marks.join(',')));
        if (!read.ok() || !ins.ok() || !t.ok()) return fail(valiName, vali->lastError());
        const store::Field number = store::integerField(QStringLiteral("Numero"));
        const store::Field two = store::textField(QStringLiteral("N"), 2);
        while (read.step()) {
            // Values are normalised as the current set stores them: Numero as an integer, each N
            // as text of two characters.
            const QVariant n = number.normalise(read.value(0));
            if (n.isNull()) { // no card number to validate: this record cannot be taken
                unreadable = true;
                continue;
            }
            ins.bind(1, n);
            // Bind positions are 1-based and Numero takes 1, so N k goes to k + 1.
            for (int k = 1; k <= 24; ++k)
                ins.bind(k + 1, two.normalise(read.value(k)));
            if (!ins.exec()) return fail(valiName, vali->lastError());
            if (vali->changes() == 1)
                ++m_result.merged;
            else
                ++m_result.mergeSkipped;
        }
        // A read that stopped before the last row means part of the source could not be read.
        if (!read.finished()) unreadable = true;
        if (!t.commit()) return fail(valiName, vali->lastError());
    }
    // Only a source read to the end with every record taken is removed, with its journal;
    // otherwise it stays and the operator is told.
    if (unreadable)
        m_result.oldValiKept = true;
    else
        removeWithJournal(path(name));
    return true;
}

bool Startup::recreate(const char* name, const store::Schema& schema)
{
    QString error;
    // Scratch files are created at every run; only a failure to create one is reported.
    auto file =
        store::WorkFile::create(path(fileNameOf(name)), schema, &error, store::WorkFile::Durability::Scratch);
    return file ? true : fail(fileNameOf(name), error);
}

bool Startup::createSorteio(const QString& folder, const QStringList& letters, QString* error)
{
    auto file = store::WorkFile::create(QDir(folder).filePath(fileNameOf(sch::Sorteio)), sch::sorteio(),
                                        error, store::WorkFile::Durability::Scratch);
    if (!file) return false;
    QVariantMap first;
    // The first record carries the five column letters in lb to lo, empty for any letter missing
    // from the list, and P1 to P75 as false.
    const char* names[] = {"lb", "li", "ln", "lg", "lo"};
    for (int i = 0; i < 5; ++i)
        first.insert(QLatin1String(names[i]), letters.value(i));
    for (int b = 1; b <= 75; ++b)
        first.insert(QStringLiteral("P%1").arg(b), false);
    store::Transaction t(*file);
    // On failure the reason is stored only when the caller gave somewhere to put it.
    if (!t.ok() || !file->insertNamed(first) || !t.commit()) {
        if (error) *error = file->lastError();
        return false;
    }
    return true;
}

} // namespace app
