/*
 * Finds the URL that a tap opens: the topmost link under the point, else the widget's own URL, and
 * nothing outside the widget.
 */
#include "ui/HitTest.h"

namespace ui {

namespace {

const foundation::URL* find(const LayoutNode& n, Point p) {
    // Only a clip cuts off its subtree; elsewhere children may lie outside their parent's frame
    // and still be hit.
    if (n.kind == LayoutNode::Kind::clip && !n.frame.contains(p)) return nullptr;
    // Later children draw on top, so they take the tap first.
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
        if (const foundation::URL* u = find(*it, p)) return u;
    if (n.kind == LayoutNode::Kind::link && n.frame.contains(p))
        if (const auto* l = std::get_if<LayoutNode::LinkData>(&n.data)) return &l->url;
    return nullptr;
}

} // namespace

std::optional<foundation::URL> hitTest(const LayoutTree& tree, Point p) {
    if (!Rect{0, 0, tree.size.width, tree.size.height}.contains(p)) return std::nullopt;
    if (const foundation::URL* u = find(tree.root, p)) return *u;
    return tree.widgetURL;
}

} // namespace ui
