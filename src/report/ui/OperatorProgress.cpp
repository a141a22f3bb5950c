/*
 * Turns a dialog-service progress window into a Renderer::Progress whose captured shared pointer
 * keeps the window open.
 */
#include "report/ui/OperatorProgress.h"

#include "app/Services.h"

#include <memory>

namespace report
{

Renderer::Progress operatorProgress(const QString& caption, const QString& text)
{
    std::shared_ptr<app::Progress> window = app::dialogs().progress(caption, text);
    return [window](int done, int total) { return window->update(done, total); };
}

} // namespace report
