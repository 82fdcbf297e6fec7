#pragma once
// The layout tree as one JSON document:
//   {"family", "size": [w, h], "url", "background", "root": node}
// "url" is the widget URL or null; "background" is the container background's node or null. A node is
// {"type", "frame": [x, y, w, h], …, "children": [...]} in widget points. Elements only: layout
// modifiers fold into the frames, and a `.background` view is the first child of the view it backs.
// Text adds "text" (as drawn at the render clock), "font": {"size", "weight", "design"} (the view's
// font), "scale" when it was shrunk, "color": "#rrggbbaa" and, for a timer, "timer": {"from", "to",
// "countsDown", "showsHours"}; Image adds "name" and "system"; Link adds "url"; Color and Capsule add
// "color"; Gauge and ProgressView add "value", the fraction 0…1 at the render clock (null when
// indeterminate).
#include <string>
#include <string_view>

#include "ui/Layout.h"

namespace ui {

std::string treeJSON(const LayoutTree& tree, std::string_view family);

// "#rrggbbaa", lower case.
std::string hexColor(Color color);

} // namespace ui
