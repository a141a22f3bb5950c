#pragma once

#include "cli/Verbs.h"
#include "validation/TableVali.h"

#include <memory>

namespace cli
{

// Prepares the folder and opens its validated set for a validation verb; prints why on failure.
std::unique_ptr<validation::TableVali> openValidadas(Context& ctx);

} // namespace cli
