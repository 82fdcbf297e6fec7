#pragma once
// Which URL a tap opens.
#include <optional>

#include "foundation/URL.h"
#include "ui/Layout.h"

namespace ui {

// The innermost Link under `p` (the topmost where links overlap), else the widget URL; nothing for a
// point outside the widget. Offsets move tap areas with what they draw; clipped-away parts take no taps.
std::optional<foundation::URL> hitTest(const LayoutTree& tree, Point p);

} // namespace ui
