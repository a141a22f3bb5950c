#pragma once

#include "validation/Questions.h"

#include <QString>
#include <optional>

namespace cards
{
class CardTable;
}

namespace validation
{

class TableVali;

// The lot window's logic: which lot is open, its launch counter, what each box allows.
// Each call leaves its messages for the operator in outcome(); questions go to ask; sounds go
// through the sound service.
class LotValidation
{
public:
    static constexpr int LotCapacity = 100;
    // The lot the grid is limited to while no lot is open (normally leaves it empty).
    static constexpr int NoLot = 100000;

    // folder: the program folder, where the sounds "validada.wav", "cem.wav" and "beep.wav" are.
    LotValidation(TableVali& table, const cards::CardTable& cards, const QString& folder, Asker ask);

    // The messages of the last call (empty when it had none).
    const app::Outcome& outcome() const { return m_outcome; }

    // The window became active: any open lot is closed.
    void activate();
    // The focus left the lot box holding text. Opens a lot, or runs the zeroing dialogue for
    // "INICIA". Returns the lot box's text afterwards.
    QString leaveLotBox(const QString& text);

    enum class CardResult {
        Ignored,
        InvalidInteger,
        AlreadyValidated,
        NotFound,
        Accepted,
        LotFull,
        WriteFailed
    };
    // ENTER in the card box. The card box is emptied unless the result is Ignored,
    // InvalidInteger, NotFound or WriteFailed.
    CardResult enterCard(const QString& text);
    // "Salva o Lote": the lot is closed (every card was stored when it was typed).
    void salva();
    // "Exclui o lote": after the question, every card of the lot is removed. True when removed.
    bool exclui();

    bool lotOpen() const { return m_lot.has_value(); }
    std::optional<int> currentLot() const { return m_lot; }
    int counter() const { return m_counter; }
    // The lot the grid shows (the open lot, or NoLot).
    int gridLot() const { return m_lot.value_or(NoLot); }
    bool lotBoxEnabled() const { return !m_lot; }
    bool radioEnabled() const { return m_lot.has_value(); }
    bool cardBoxEnabled() const { return m_lot && m_counter < LotCapacity; }
    // The count shown as "Cartelas validadas:" (the whole set), or -1 when not yet shown.
    qint64 shownCount() const { return m_shownCount; }
    // The last card accepted into the lot (0: none yet).
    int lastAccepted() const { return m_lastAccepted; }

private:
    void closeLot();

    void tell(const app::Message& m) { m_outcome.messages.push_back(m); }

    TableVali& m_table;
    const cards::CardTable& m_cards;
    QString m_folder;
    Asker m_ask;
    app::Outcome m_outcome;
    std::optional<int> m_lot;
    int m_counter = 0;
    qint64 m_shownCount = -1;
    int m_lastAccepted = 0;
};

} // namespace validation
