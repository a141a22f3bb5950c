#pragma once

namespace app
{

// Installs every subsystem's tile contents.
void installTileContents();

} // namespace app
