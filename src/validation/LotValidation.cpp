/*
 * Keeps the lot window's state: which lot is open, how many launches it holds and the count last
 * shown. Each box or button event becomes a TableVali change, and its messages are collected in
 * m_outcome. Every public call first clears m_outcome, so outcome() holds only the latest call's
 * messages. leaveLotBox opens a lot and enterCard fills it, committing one transaction per card.
 * activate, salva, exclui or reaching LotCapacity closes it.
 */
#include "validation/LotValidation.h"

#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "validation/DirectValidation.h"
#include "validation/TableVali.h"

namespace validation
{

LotValidation::LotValidation(TableVali& table, const cards::CardTable& cards, const QString& folder,
                             Asker ask)
    : m_table(table), m_cards(cards), m_folder(folder), m_ask(std::move(ask))
{
}

void LotValidation::activate()
{
    m_outcome = {};
    closeLot();
}

void LotValidation::closeLot()
{
    m_lot.reset();
    m_counter = 0;
}

QString LotValidation::leaveLotBox(const QString& text)
{
    m_outcome = {};
    // While a lot is open the text is returned untouched and no other lot is opened.
    if (m_lot) return text;
    // "INICIA" is matched after trimming and in any letter case. The box is emptied whether the
    // question is answered yes or no.
    if (text.trimmed().toUpper() == QLatin1String("INICIA")) {
        if (m_ask(
                Question::ReiniciaValidacao,
                {QStringLiteral("Quer mesmo cancelar todas as validacões existentes e reiniciar o processo?"),
                 QStringLiteral("Inicia validação"), app::Icon::Question})) {
            store::Transaction tr(m_table.file());
            if (!tr.ok() || !m_table.clear() || !tr.commit())
                tell(writeFailure(m_table.lastError()));
            else
                m_shownCount = 0;
        }
        return QString();
    }
    int lot = 0;
    // Spaces are removed before parsing, so "12 3" opens lot 123; text that still fails to parse
    // leaves no lot open.
    if (!app::parseInteger(QString(text).remove(QLatin1Char(' ')), &lot)) return text;
    m_lot = lot;
    // The next card gets launch number maxLan + 1. A lot whose maxLan is already 100 or more opens
    // full, so enterCard ignores every card.
    m_counter = m_table.maxLan(lot);
    return text;
}

LotValidation::CardResult LotValidation::enterCard(const QString& text)
{
    m_outcome = {};
    if (!m_lot || m_counter >= LotCapacity) return CardResult::Ignored;
    const QString typed = QString(text).remove(QLatin1Char(' '));
    if (typed.trimmed().isEmpty()) return CardResult::Ignored;
    int n = 0;
    if (!app::parseInteger(typed, &n)) {
        tell(app::invalidInteger(typed));
        return CardResult::InvalidInteger;
    }
    if (n <= 0 || n > cards::MaxCardNumber) return CardResult::Ignored;

    // A card already in the set, whether from any lot or from direct validation, is refused with
    // its lot and launch. If either of the two is missing, both show as "Indefinido".
    if (const auto found = m_table.find(n)) {
        app::sound().play(app::findInFolder(m_folder, QStringLiteral("validada.wav")));
        const bool known = found->lote && found->lan;
        const QString lote = known ? QString::number(*found->lote) : QStringLiteral("Indefinido");
        const QString lan = known ? QString::number(*found->lan) : QStringLiteral("Indefinido");
        tell({QStringLiteral("Cartela já validada no lote ") + lote + QStringLiteral(" lançamento ") + lan +
                  QLatin1Char('.'),
              QStringLiteral("Validação anterior"), app::Icon::Information});
        return CardResult::AlreadyValidated;
    }
    if (!m_cards.exists(n)) {
        tell(cartelaNaoEncontrada());
        return CardResult::NotFound;
    }
    {
        // Each card is committed on its own, so a later failure never undoes it. The counter,
        // lastAccepted and the shown count move only after the commit succeeded.
        store::Transaction tr(m_table.file());
        if (!tr.ok() || !m_table.insert(n, *m_lot, m_counter + 1, m_cards.record(n)) || !tr.commit()) {
            tell(writeFailure(m_table.lastError()));
            return CardResult::WriteFailed;
        }
    }
    ++m_counter;
    m_lastAccepted = n;
    m_shownCount = m_table.count();
    // With maxLan 99, the next accepted card makes the counter 100. That plays cem.wav and closes
    // the lot, so the card box stays disabled until a new lot number is typed.
    if (m_counter >= LotCapacity) {
        app::sound().play(app::findInFolder(m_folder, QStringLiteral("cem.wav")));
        closeLot();
        return CardResult::LotFull;
    }
    app::sound().play(app::findInFolder(m_folder, QStringLiteral("beep.wav")));
    return CardResult::Accepted;
}

void LotValidation::salva()
{
    m_outcome = {};
    closeLot();
}

bool LotValidation::exclui()
{
    m_outcome = {};
    if (!m_lot) return false;
    if (!m_ask(Question::ExcluiLote, {QStringLiteral("Quer mesmo excluir a validação de todo o lote?"),
                                      QStringLiteral("Exclui validação"), app::Icon::Question}))
        return false;
    store::Transaction tr(m_table.file());
    if (!tr.ok() || !m_table.removeLot(*m_lot) || !tr.commit()) {
        tell(writeFailure(m_table.lastError()));
        return false;
    }
    // The grid keeps showing the (now empty) lot; the lot box takes a new number.
    closeLot();
    return true;
}

} // namespace validation
