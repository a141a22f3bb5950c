#pragma once

#include <QString>

namespace cli
{

// The text of "tombolaria-cli ajuda": synopsis, every registered verb with its options, the
// program folder, the exit statuses and examples (laid out as app/ProgramHelp.h says).
QString helpText();

} // namespace cli
