#pragma once

#include "app/Outcome.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <memory>
#include <vector>

namespace store
{
class WorkFile;
}

namespace empresarial
{

// The sponsor of a ball: its name on up to three short lines (15 characters each).
struct Empresa {
    int pedra = 0;
    std::array<QString, 3> nome;
};

// One of the eight fields of the event data that company bingo edits and prints, with the
// caption of its box on the panel.
struct CampoEvento {
    const char* field;
    const char* caption;
};
const std::vector<CampoEvento>& camposEvento();
// The field of that name (without regard to case), or nullptr.
const CampoEvento* campoEvento(const QString& field);

// "Valor" as the card prints it: a positive value with thousands separator and two decimals
// ("1.234,50"), nothing for zero or an empty field, a negative one as its whole amount.
QString formataValor(const QVariant& value);
// "Data" as dd/mm/yyyy, nothing for an empty field.
QString formataData(const QVariant& value);
// The text a box of the panel shows for a field.
QString textoCampo(const QString& field, const QVariant& value);

// The event data ("dados.cds", TableDados) and the companies ("empresas.cds", TableEmp) of a
// program folder while company bingo uses them. Reads come from memory; each change is written
// in one transaction before the call returns.
class EventoEmpresarial
{
public:
    EventoEmpresarial();
    ~EventoEmpresarial();

    // Opens both files of the folder (the start-up preparation made them).
    app::Outcome open(const QString& folder);
    void close();
    bool isOpen() const;

    QVariant dado(const QString& field) const;
    // Posts fields of the event record.
    app::Outcome gravaDados(const QVariantMap& values);
    // A field as the operator typed it: "Data" takes dd/mm/yyyy, "Valor" an amount of zero or
    // more ("1.234,50" or "12.5"), the others any text, cut to the field's size and told so when
    // cut; an empty box empties the field. A text that is not a date or an amount is refused
    // with a message saying what the box takes, and changes nothing.
    app::Outcome gravaCampo(const QString& field, const QString& typed);

    // The companies in ball order, as the file holds them.
    const std::vector<Empresa>& empresas() const { return m_empresas; }
    // The company of a ball (nullptr when the file holds no row for it).
    const Empresa* empresa(int pedra) const;
    // Posts the name lines of a ball (1 to 75), cut to 15 characters each.
    app::Outcome gravaEmpresa(int pedra, const std::array<QString, 3>& nome);

private:
    app::Outcome writeFailed(const QString& fileName, const QString& reason) const;

    std::unique_ptr<store::WorkFile> m_dados;
    std::unique_ptr<store::WorkFile> m_emp;
    QVariantMap m_values; // field name in lower case -> value
    std::vector<Empresa> m_empresas;
};

} // namespace empresarial
