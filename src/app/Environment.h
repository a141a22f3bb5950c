#pragma once

namespace app
{

// Qt wants a private runtime folder; on machines without a login session (a print shop's
// script, a service, CI) there is none, and Qt complains on standard error about it, mixing
// noise into the command-line tool's messages. Makes one under the temporary folder
// (mode 0700) when XDG_RUNTIME_DIR is not set. Call before the application object exists.
void ensureRuntimeFolder();

// Loads Qt's own Portuguese (Brazil) translations, so the standard dialogs (printer, files,
// colours) speak the operator's language. False when the translation files are missing.
bool installQtTranslations();

} // namespace app
