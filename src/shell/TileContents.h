#pragma once

namespace session
{
class Session;
}

namespace shell
{

// Installs every subsystem's tile contents, working on the session's state.
void installTileContents(session::Session& session);

} // namespace shell
