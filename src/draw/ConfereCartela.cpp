/*
 * Gives the cashier's card check three pieces. vistaDaCartela turns a card record into 24 cell
 * texts, marking drawn balls and the last ball. confereCartela parses the typed number, rejects
 * anything outside 1..MaxCardNumber, and reports an absent card with blank cells. Otherwise it
 * asks the validada callback and builds the cells. cartelaValidada can serve as that callback,
 * querying the validated-cards file of a folder.
 */
#include "draw/ConfereCartela.h"

#include "app/Messages.h"
#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/Sql.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>

namespace draw
{

CartelaVista vistaDaCartela(const QByteArray& record, const std::array<bool, 76>& drawn, int last)
{
    CartelaVista v;
    for (int k = 1; k <= 24; ++k) {
        CelulaVista& c = v[size_t(k - 1)];
        c.texto = QString::fromLatin1(cards::numberText(record, k));
        const int b = cards::numberValue(record, k);
        // A cell whose value is outside 1..75, such as a blank one, keeps the not-drawn look. The
        // bound also keeps the index inside the 76-entry array.
        if (b >= 1 && b <= 75 && drawn[size_t(b)])
            c.aparencia = b == last ? AparenciaCelula::Ultima : AparenciaCelula::Sorteada;
    }
    return v;
}

std::optional<Conferencia> confereCartela(const QString& typed, const cards::CardTable& table,
                                          const std::function<bool(int)>& validada,
                                          const std::array<bool, 76>& drawn, int last)
{
    int n = 0;
    if (!app::parseInteger(typed.trimmed(), &n)) return std::nullopt;
    if (n < 1 || n > cards::MaxCardNumber) return std::nullopt;
    Conferencia c;
    if (!table.exists(n)) {
        c.veredito = QStringLiteral("Cartela não encontrada");
        return c;
    }
    // An empty callback counts as not validated.
    c.validada = validada && validada(n);
    c.veredito = c.validada ? QStringLiteral("Cartela validada") : QStringLiteral("Cartela NÃO validada");
    c.celulas = vistaDaCartela(table.record(n), drawn, last);
    return c;
}

bool cartelaValidada(const QString& folder, int n)
{
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::Validadas));
    if (!QFileInfo::exists(path)) return false;
    auto file = store::WorkFile::open(path);
    if (!file || !file->hasField(QStringLiteral("Numero"))) return false;
    // One parameterised query for any row with that Numero. A row returned means validated, and
    // any failure before it means not.
    store::Statement st(*file, store::sql::anyRowWhere(file->quotedField(QStringLiteral("Numero"))));
    if (!st.ok()) return false;
    st.bindInt(1, n);
    return st.step();
}

} // namespace draw
