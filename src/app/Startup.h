#pragma once

#include "app/Outcome.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "store/Field.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace app
{

class SettingsRecord;

// What the start-up preparation found and did. Not ok when a working file could not be created
// or reached: the program cannot go on. The messages for the operator are in order (the program
// shows them, the command-line tool prints them to standard error).
struct StartupResult : Outcome {
    // Files that could not be read at all and were moved aside: their new names.
    QStringList movedAside;
    bool premiosCreated = false;  // missing or unreadable
    bool premiosUpgraded = false; // a file of an older version was given the fields it lacked
    // Files of an older version given the fields they lacked, in place, their values kept.
    QStringList upgraded;
    bool dadosCreated = false;
    bool empresasCreated = false;
    bool validadasCreated = false;
    bool validadasConverted = false; // an older file without "Lote" went to "OldVali.cds"
    int duplicatesRemoved = 0;       // records removed because they repeated a card of "Validadas.cds"
    std::vector<int> repeatedCards;  // the card numbers that were repeated there, ascending
    int merged = 0;                  // cards taken from "OldVali.cds"
    int mergeSkipped = 0;            // cards of "OldVali.cds" already validated
    bool oldValiKept = false;        // some record of "OldVali.cds" could not be read
    cards::CardTable::ComplementResult complement;
};

// The preparation of every working file at start, in this order: "premios.cds", "dados.cds",
// "empresas.cds", "Validadas.cds" (probe "Lote", merge of "OldVali.cds"), the log of print runs
// "Emissoes.cds" and the event's money "Contas.cds" (kept like the settings), the card table, then
// "sorteadas.cds", "parcial.cds", "Sorteio.cds" and "RodaSorte.cds" recreated empty. The
// settings record is left open.
//
// A file holding the operator's data that lacks fields of a later version (the settings without
// "CFundo", say) is upgraded in place: it gets them with their default values and keeps every
// value it has. One that cannot be read at all, or is of another shape, is never deleted: it is
// moved aside as "NAME.ilegivel-yyyyMMdd-hhmmss" with its bytes, one message tells the operator,
// and the preparation goes on as for a missing file.
class Startup
{
public:
    // cards: the card table the preparation fills; settings: the record it opens on the folder.
    Startup(const QString& folder, cards::CardTable& cards, SettingsRecord& settings);

    // The lock file held in the program folder by the running program (one program per folder).
    static constexpr const char* LockFileName = "tombolaria.lock";

    StartupResult run();

    // The draw options record "Sorteio.cds" created anew with its first record: the column
    // letters given, no ball drawn, the pattern options not yet written.
    static bool createSorteio(const QString& folder, const QStringList& letters, QString* error = nullptr);

    // The name an unreadable file is moved to ("premios.cds.ilegivel-20261212-200000").
    static QString asideName(const QString& fileName, const QDateTime& when);
    // The message that tells the operator which unreadable files were moved aside, and its caption.
    static QString movedAsideMessage(const QStringList& newNames);
    static QString movedAsideCaption() { return QStringLiteral("Arquivos de trabalho"); }
    // Moves the file name of folder aside under asideName (with "-2", "-3", ... should that name
    // be taken), its journal with it. The new name in *newName; false with the reason in *error.
    static bool moveAsideFile(const QString& folder, const QString& name, QString* newName, QString* error);

    // One working file of the folder checked as the preparation checks the operator's files:
    // kept when it reads whole and has the field given; otherwise moved aside with every byte,
    // the result then holding its new name and the one message for the operator. ok is false
    // (with the message) when the file could not be reached or moved.
    static StartupResult checkOne(const QString& folder, const QString& name, const QString& field);

    // "Não é possível gravar na pasta do programa PASTA." with the system's reason.
    static QString folderNotWritableMessage(const QString& folder, const QString& reason);

private:
    // A preparation that only probes files (checkOne): it has no card table to fill.
    explicit Startup(const QString& folder);
    // Unreadable: not a working file at all, or one of another shape. Damaged: a working file
    // with pages that do not read. Inaccessible: the file could not be reached (locked, no
    // permission, disk error). Incomplete: a file of an older shape that lacks some of the
    // fields, which it can be given in place.
    enum class State { Missing, Readable, LacksField, Incomplete, Unreadable, Damaged, Inaccessible };
    // field: the field an older version lacked (LacksField when absent). schema: the fields the
    // file should have; a file sharing none of them, or lacking one of keys (the fields its
    // records cannot do without), is of another shape (Unreadable); one lacking others is
    // Incomplete.
    State probe(const QString& name, const QString& field, QString* detail, const store::Schema& schema = {},
                const QStringList& keys = {}) const;
    // Gives an Incomplete file the fields it lacks, each with its value from defaults.
    bool upgrade(const QString& name, const store::Schema& schema, const QVariantMap& defaults);
    QString path(const QString& name) const;
    bool moveAside(const QString& name);
    bool fail(const QString& name, const QString& reason);     // a file could not be created
    bool failOpen(const QString& name, const QString& reason); // a file could not be reached

    // A readable file is kept (*keep true), one of an older shape is upgraded in place and kept;
    // one that does not open, or is of another shape, is moved aside; false when the file cannot
    // be reached or upgraded.
    bool keepOrMoveAside(const QString& name, bool* keep, const store::Schema& schema,
                         const QStringList& keys, const QVariantMap& defaults);
    // False (and the operator told) when nothing can be written in the folder.
    bool checkFolderWritable();
    // Lets SQLite finish the roll-back of every operation left half done in the folder.
    void settleJournals();
    bool preparePremios();
    bool prepareDados();
    bool prepareEmpresas();
    bool prepareValidadas();
    // An operator file kept across runs (the log of print runs, the event's money): kept, upgraded
    // or moved aside as the others; made empty when missing (with one empty record when oneRecord).
    bool prepareKept(const char* fileName, const store::Schema& schema, const QStringList& keys,
                     bool oneRecord);
    bool mergeOld(const QString& name);
    bool recreate(const char* name, const store::Schema& schema);
    void addMovedMessage();
    void addRepeatedMessage(const QString& name);

    QString m_folder;
    cards::CardTable* m_cards = nullptr;  // none for a single probe (checkOne)
    SettingsRecord* m_settings = nullptr; // none for a single probe (checkOne)
    StartupResult m_result;
};

} // namespace app
