#pragma once

#include "app/Outcome.h"

namespace emission
{

// The questions the emission asks while it runs.
enum class Question {
    ConfirmaEmissao // "Confirma a emissão das cartelas?" after the preview and the printer choice
};
using Asker = app::Asker<Question>;

// The button a message box leaves as default.
inline app::Answer defaultAnswer(Question)
{
    return app::Answer::Yes;
}

} // namespace emission
