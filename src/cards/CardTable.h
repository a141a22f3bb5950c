#pragma once

#include "cards/CardRecord.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace cards
{

// The cards by number, 1 to 99 999. Filled once at start (built-in set, then the complement
// card file) and only read afterwards. A slot holds at most 48 characters; a card exists when
// the first two characters of its slot, trimmed, are not empty.
class CardTable
{
public:
    CardTable();

    void clear();
    // Cards 1 to 8999 from the built-in set.
    void loadBuiltin();

    struct ComplementResult {
        QString fileName; // the file read ("" when none was present)
        int applied = 0;  // records that went into a slot
        int skipped = 0;  // records outside 1..99999 or with an empty "Todas"
        bool readable = true;
        QString error;
    };
    // "compl91nb.cds" in the folder, else "compl51nb.cds", never both. Each record replaces
    // its slot with the first 48 characters of "Todas".
    ComplementResult loadComplement(const QString& folder);
    // Both steps of the start-up filling, in order.
    ComplementResult fill(const QString& folder);

    bool exists(int n) const;
    // The slot's text; empty for a number outside 1..99999.
    QByteArray record(int n) const;
    // The same text without a copy, valid while the table is not changed.
    QByteArrayView recordView(int n) const;
    // Number k (1..24) of card n as its two-character text.
    QByteArray number(int n, int k) const { return numberText(record(n), k); }
    int numberAsInt(int n, int k) const { return numberValue(record(n), k); }
    // Replaces slot n with the first 48 characters of text; false when n is outside the table.
    bool setRecord(int n, const QByteArray& text);
    bool setRecord(int n, const char* text, int length);
    int existingCount() const;

    // The complement card file the table was filled from ("" when none was found).
    const QString& complementFile() const { return m_complementFile; }
    // The numbers of first..last the table holds no card for, as runs (first, last) in order.
    std::vector<std::pair<int, int>> missingRuns(int first, int last) const;
    // Why cards of first..last cannot be used: "As cartelas 9001 a 9012 não existem: falta o
    // arquivo de cartelas complementares." (or which complement file lacks them); empty when the
    // table holds every one.
    QString missingCardsMessage(int first, int last) const;

private:
    std::vector<char> m_data;         // 48 characters per slot, slot n at (n-1)*48
    std::vector<unsigned char> m_len; // characters held by each slot
    QString m_complementFile;
};

// The caption of the refusal of cards the table does not hold.
QString missingCardsCaption();

// Builds "Cartelas.cds" in the folder for the cards first..last in ascending order: the file is
// removed, created with "Numero" and "N1".."N24", and written in one transaction.
// Numbers outside 1..99999 are refused (false, message in *error).
bool buildCardsDataset(const CardTable& table, const QString& folder, int first, int last,
                       QString* error = nullptr);

} // namespace cards
