#pragma once

#include "app/Outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace cards
{
class CardTable;
}

namespace extras
{

inline constexpr const char* CartGrafCsv = "CARTGRAF.CSV";

// The three boxes of the print-shop export as the operator typed them.
struct CartGrafRequest {
    QString inicial;     // "Cartela inicial"
    QString quantidade;  // "Quantidade"
    QString porRegistro; // "Cartelas por registro(1 a 10)"
};

// What one "Gera" did: ok when the file was written; otherwise its one message (refusal or
// error) is to be shown as it is.
struct CartGrafOutcome : app::Outcome {
    enum class Kind {
        Written, // the file is complete under its name
        Nothing, // start or quantity empty or 0: nothing written, the message says which
        Refused, // a box was refused: nothing written, message
        Failed   // the file could not be written: the old file (if any) is untouched, message
    };
    Kind kind = Kind::Nothing;
    int first = 0; // the range written (after the cut at the highest card number)
    int last = 0;
    int porRegistro = 1;
};

// The header line for p card slots (groups D..M, then "CBarra3of9_new"), CR LF included.
QByteArray cartGrafHeader(int p);

// Writes the header and the records of p cards for cards first..last to the device; progress
// gets the percentage done each time it changes. False when a write failed.
bool writeCartGraf(QIODevice& device, const cards::CardTable& cards, int first, int last, int p,
                   const std::function<void(int)>& progress = {});

// "Gera": reads the boxes, checks them, and writes "CARTGRAF.CSV" in the folder under a
// temporary name renamed when complete, so a failed export never leaves half a file.
CartGrafOutcome geraCartGraf(const cards::CardTable& cards, const QString& folder,
                             const CartGrafRequest& request, const std::function<void(int)>& progress = {});

} // namespace extras
