#pragma once

#include "report/Renderer.h"

#include <QString>

namespace report
{

// The progress of a long run shown to the operator through the dialog service: "caption" on
// the window, "text N de M" inside it. Keeps the window open as long as the function lives.
Renderer::Progress operatorProgress(const QString& caption, const QString& text);

} // namespace report
