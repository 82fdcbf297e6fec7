#pragma once
// Shared helpers of the view framework's tests: layout on fixed metrics, and the placed elements in order.
#include <ostream>
#include <string>
#include <vector>

#include "ui/FixedMetrics.h"
#include "ui/Layout.h"

namespace ui {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
}
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
} // namespace ui

namespace ui::test {

inline LayoutTree lay(const View& view, Size size, Environment env = {}, const TextMeasurer* text = nullptr,
                      const ImageMeasurer* images = nullptr) {
    static const FixedMetricsTextMeasurer fixedText;
    static const FixedImageMeasurer fixedImages;
    return layout(view, size, env, text ? *text : fixedText, images ? *images : fixedImages);
}

inline void collect(const LayoutNode& n, std::vector<const LayoutNode*>& out) {
    if (n.isElement()) out.push_back(&n);
    for (const auto& c : n.children)
        collect(c, out);
}

// The elements of the tree, parents before children, in drawing order.
inline std::vector<const LayoutNode*> elements(const LayoutNode& root) {
    std::vector<const LayoutNode*> out;
    collect(root, out);
    return out;
}

inline const LayoutNode::TextData& textOf(const LayoutNode& n) {
    return std::get<LayoutNode::TextData>(n.data);
}

inline constexpr Font size10 = Font::system(10);

} // namespace ui::test
