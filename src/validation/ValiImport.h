#pragma once

#include "app/Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace store
{
class OutsideFile;
}

namespace cards
{
class CardTable;
}

namespace validation
{

class TableVali;

// A validation file from an auxiliary machine ("Vali" + the machine's prefix + ".cds"): a working
// file whose table holds at least "Ctl" (the card), "Lote" and "Lan", names matched without
// regard to case. Opened read-only; never written.
class ValiImportFile
{
public:
    struct Row {
        QString ctl; // as stored, for the grid
        QString lote;
        QString lan;
        bool ctlValid = false;
        int card = 0;      // "Ctl" as an integer (0 when it is none)
        int loteValue = 0; // 0 when empty or not numeric
        int lanValue = 0;
    };

    // nullptr when the file does not open as a working file with a "Ctl" field.
    static std::unique_ptr<ValiImportFile> open(const QString& path, QString* error = nullptr);
    ~ValiImportFile();

    qint64 count();
    // Rows in file order; fn returns false to stop. False on a read error.
    bool forEach(const std::function<bool(const Row&)>& fn);

private:
    ValiImportFile() = default;
    std::unique_ptr<store::OutsideFile> m_file;
    QString m_ctl, m_lote, m_lan; // quoted column names ("" when the field is absent)
};

QString importCheckCaption(); // "Verificação do arquivo a importar"

// "Selecionar arquivo para importação" after the dialog: checks the file; told receives the
// refusal when it is missing or not a validation file. Returns the record count (-1 when refused).
qint64 checkImportFile(const QString& path, app::Outcome& told);

// The import and its messages (the refusal of a missing or invalid file, a failed write).
struct MergeResult : app::Outcome {
    bool done = false; // false when the file was missing or invalid (told)
    int inserted = 0;
    int repeated = 0;
    int notFound = 0; // cards the card table does not hold: not validated
    QStringList log;  // the lines added to the import log
};

// "Importa": merges the file into the set in one transaction. A card the card table does not
// hold is refused as direct validation refuses it: a line of the log, counted apart.
// progress(percent) is called as records are handled; log(line) for each log line as it is made
// (may be empty).
MergeResult mergeImportFile(TableVali& table, const cards::CardTable& cards, const QString& path,
                            const std::function<void(int)>& progress = {},
                            const std::function<void(const QString&)>& log = {});

} // namespace validation
