#pragma once

namespace shell
{

// Installs every subsystem's tile contents.
void installTileContents();

} // namespace shell
