#pragma once

#include <QImage>

namespace emission
{
struct SheetModel;
}

namespace emission::ui
{

// A small drawing of a model's sheet (boards, lines, stubs), shown as the model's picture on the
// emission panel.
QImage modelMiniature(const SheetModel& model, const QSize& size);

} // namespace emission::ui
