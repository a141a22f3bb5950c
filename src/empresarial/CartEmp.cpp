/*
 * Joins the emission's cards with the company-bingo event's companies. paraCadaCartela reads each
 * card record and finds the company of each number by its ball. ConstroiCartEmp creates a new work
 * file and inserts one record per card inside a single transaction.
 */
#include "empresarial/CartEmp.h"

#include "app/Messages.h"
#include "empresarial/EventoEmpresarial.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>

namespace empresarial
{

bool paraCadaCartela(store::WorkFile& tableCart, const EventoEmpresarial& evento,
                     const std::function<void(const CartelaEmpresa&)>& fn)
{
    // Column indexes are looked up once, before the walk. An N column with a negative index gives
    // an empty number at that position.
    const int numero = tableCart.fieldIndex(QStringLiteral("Numero"));
    std::array<int, 24> n{};
    for (int k = 0; k < 24; ++k)
        n[size_t(k)] = tableCart.fieldIndex(QStringLiteral("N%1").arg(k + 1));
    return tableCart.forEach(
        [&](const store::Record& r) {
            CartelaEmpresa c;
            c.numero = r.value(numero).toInt();
            for (int k = 0; k < 24; ++k) {
                const QString d = n[size_t(k)] >= 0 ? r.value(n[size_t(k)]).toString() : QString();
                c.dezena[size_t(k)] = d;
                int pedra = 0;
                // A number that is not an integer, or a ball with no company, leaves that
                // position's three name lines empty.
                if (app::parseInteger(d, &pedra))
                    if (const Empresa* e = evento.empresa(pedra)) c.nome[size_t(k)] = e->nome;
            }
            fn(c);
            // Returning true keeps the walk going over every record.
            return true;
        },
        tableCart.quotedField(QStringLiteral("Numero")));
}

std::unique_ptr<store::WorkFile> ConstroiCartEmp(const QString& folder, store::WorkFile& tableCart,
                                                 const EventoEmpresarial& evento, app::Outcome* outcome)
{
    const QString name = QLatin1String(store::schemas::CartEmp);
    const QString path = QDir(folder).filePath(name);
    QString error;
    // The record built below must follow the cartEmp() layout: the number, then the 24 numbers,
    // then the 72 name lines.
    auto file = store::WorkFile::create(path, store::schemas::cartEmp(), &error);
    const auto failed = [&](const QString& reason) {
        outcome->fail(app::fileCreateErrorMessage(name, reason), app::errorCaption());
        return nullptr;
    };
    // failed reports the reason through outcome and returns nullptr, so every error path gives the
    // same result.
    if (!file) return failed(error);
    store::Transaction t(*file);
    if (!t.ok()) return failed(file->lastError());
    bool ok = true;
    const bool read = paraCadaCartela(tableCart, evento, [&](const CartelaEmpresa& c) {
        // After a failed insert, the remaining cards are skipped, but the walk still runs to its
        // end.
        if (!ok) return;
        store::Record r;
        r.reserve(1 + 24 + 72);
        r << c.numero;
        for (const QString& d : c.dezena)
            r << (d.isEmpty() ? QVariant() : QVariant(d));
        // Name lines are grouped by line, then by position: all 24 first lines, then all second
        // lines, then all third lines. For example, the second line of position 3 sits at index 1
        // + 24 + 24 + 2 = 51.
        for (int l = 0; l < 3; ++l)
            for (int p = 0; p < 24; ++p) {
                const QString& s = c.nome[size_t(p)][size_t(l)];
                r << (s.isEmpty() ? QVariant() : QVariant(s));
            }
        ok = file->insert(r);
    });
    // A failed read reports the card table's error, while a failed insert or commit reports the
    // new file's error.
    if (!read) return failed(tableCart.lastError());
    if (!ok || !t.commit()) return failed(file->lastError());
    return file;
}

} // namespace empresarial
