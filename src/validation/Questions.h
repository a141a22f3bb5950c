#pragma once

#include "app/Outcome.h"

namespace validation
{

// The questions the validation operations ask while they run.
enum class Question {
    ExcluiCartela,     // "Cartela já validada. Exclui da validação?" (direct validation)
    ZeraValidadas,     // "Quer mesmo cancelar todas as validacões existentes e iniciar o processo?"
    ReiniciaValidacao, // "INICIA" typed in the lot box: every validation cancelled
    ExcluiLote         // "Quer mesmo excluir a validação de todo o lote?"
};
using Asker = app::Asker<Question>;

// The button a message box leaves as default: No where the answer discards something, except
// "INICIA", which the operator typed on purpose.
inline app::Answer defaultAnswer(Question q)
{
    return q == Question::ReiniciaValidacao ? app::Answer::Yes : app::Answer::No;
}

} // namespace validation
