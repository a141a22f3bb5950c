#pragma once

#include "app/Outcome.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace store
{
class WorkFile;
}

namespace empresarial
{

class EventoEmpresarial;

// One card of the emission dataset with the sponsors of its numbers: the card number, its 24
// numbers in card-record order ("" where the card table holds none) and, for each position, the
// three name lines of the company of that ball (empty when no company row has that ball).
struct CartelaEmpresa {
    int numero = 0;
    std::array<QString, 24> dezena;
    std::array<std::array<QString, 3>, 24> nome;
};

// Walks the cards of the emission dataset (TableCart: "Numero", "N1".."N24") in card order,
// each with the names of its sponsors. False when the dataset could not be read.
bool paraCadaCartela(store::WorkFile& tableCart, const EventoEmpresarial& evento,
                     const std::function<void(const CartelaEmpresa&)>& fn);

// Rebuilds "CartEmp.cds" (TableImp) in the folder from nothing: one record per card of the
// emission dataset, with "Numero", "N1".."N24" and the name lines "E011".."E243". Returns the
// open file, or nullptr with the file error in *outcome.
std::unique_ptr<store::WorkFile> ConstroiCartEmp(const QString& folder, store::WorkFile& tableCart,
                                                 const EventoEmpresarial& evento, app::Outcome* outcome);

} // namespace empresarial
