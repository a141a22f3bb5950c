#pragma once

#include "app/Outcome.h"
#include "store/WorkFile.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace validation
{
class TableVali;
}

namespace extras
{

// The sound of a digit rolling into place, in the program folder.
inline constexpr const char* GiroSound = "cem.wav";

// One prize of the spin list "RodaSorte.cds".
struct PremioGiro {
    int premio = 0; // "PremioRod": 1 for the first card drawn
    QString numero; // five digits with leading zeros
    QString lote;   // empty for a card validated directly
    QString lan;
    QChar digito(int d) const { return numero.at(d - 1); } // S1 (leftmost) .. S5
};

// The card number as the spin shows it: five digits with leading zeros.
QString numeroGiro(int numero);

// What one press of "Sorteia" came to: ok when a card was drawn; otherwise the one message for
// the operator says why not.
struct GiroOutcome : app::Outcome {
    enum class Kind { Drawn, NoValidated, AllDrawn, WriteFailed };
    Kind kind = Kind::Drawn;
    PremioGiro premio; // Drawn: the prize as written
};

// The spin: draws validated cards for the minor prizes. Each card is drawn at most once per
// list; the pick is uniform among the validated cards not yet in the list (through the random
// service), so a card drawn and then removed from the validated set never blocks the others.
class Giro
{
public:
    // Opens "RodaSorte.cds" in the folder (created empty when missing). nullptr on failure.
    static std::unique_ptr<Giro> open(const QString& folder, QString* error = nullptr);

    // Picks the next card without writing it: kind Drawn with premio filled but for its order,
    // or the message that tells why nothing can be drawn.
    GiroOutcome escolhe(validation::TableVali& vali);
    // Appends the picked card with the next prize order, in one transaction. The outcome holds
    // the prize as written, or the failed write's message.
    GiroOutcome anota(const PremioGiro& escolhido);
    // escolhe() then anota(): one press of "Sorteia" without the animation.
    GiroOutcome sorteia(validation::TableVali& vali);

    // The list in prize order.
    std::vector<PremioGiro> premios();
    // Empties the list; false with the message in *message on a failed write.
    bool limpa(QString* message = nullptr);

    store::WorkFile& file() { return *m_file; }
    QString path() const { return m_file->path(); }

private:
    explicit Giro(std::unique_ptr<store::WorkFile> file) : m_file(std::move(file)) {}
    QString writeFailure() const;
    std::unique_ptr<store::WorkFile> m_file;
};

} // namespace extras
