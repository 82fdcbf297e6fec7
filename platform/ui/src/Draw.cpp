// The layout tree as a flat display list, back to front.
#include <cmath>

#include "ui/Layout.h"

namespace ui {

namespace {

// Walks the layout tree depth first and appends a node's own items before those of its children,
// so children are painted over their parent. Frames are used as they stand, which means the tree
// must already have absolute frames.
class Drawer {
  public:
    DisplayList list;
    // Copied into each item by emit; draw sets it just for the background's subtree.
    bool containerBackground = false;

    void emit(DrawOp op, DrawGroup group) {
        list.items.push_back({std::move(op), group, containerBackground});
    }

    // Leaf kinds break out of the switch and go on to their children, as gauges and progress views
    // carry labels there. Clip and layer return early because their children must lie between the
    // push and the pop.
    void node(const LayoutNode& n) {
        using Kind = LayoutNode::Kind;
        switch (n.kind) {
        case Kind::text:
            if (const auto* t = std::get_if<LayoutNode::TextData>(&n.data))
                for (const auto& line : t->lines)
                    if (!line.text.empty())
                        emit(DrawText{line.origin, line.text, t->drawnFont, t->color}, n.group);
            break;
        case Kind::image:
            // A missing picture draws nothing.
            if (const auto* i = std::get_if<LayoutNode::ImageData>(&n.data); i && !i->path.empty())
                emit(DrawImage{n.frame, i->path, i->system, i->tint}, n.group);
            break;
        case Kind::color:
        case Kind::capsule:
        case Kind::linearGradient:
        case Kind::accessoryWidgetBackground:
            if (const auto* s = std::get_if<LayoutNode::ShapeData>(&n.data)) shape(n, *s);
            break;
        case Kind::progressView:
            if (const auto* p = std::get_if<LayoutNode::ProgressData>(&n.data)) {
                // The track comes first and the value is painted over it. Without a fraction, or
                // at 0, the track stands alone.
                emit(FillCapsule{p->bar, p->track}, n.group);
                if (p->fraction && *p->fraction > 0) {
                    Rect fill = p->bar;
                    // The fill keeps the bar's left edge: a 100 point bar at 0.25 gets a fill 25
                    // points wide.
                    fill.width *= *p->fraction;
                    emit(FillCapsule{fill, p->tint}, n.group);
                }
            }
            break;
        case Kind::gauge:
            if (const auto* g = std::get_if<LayoutNode::GaugeData>(&n.data)) {
                // A full ring for the track, then the value's arc over it; a fraction of 0.25
                // sweeps 90 degrees.
                emit(StrokeArc{g->center, g->radius, g->lineWidth, 0, 360, g->track, false}, n.group);
                if (g->fraction > 0)
                    emit(StrokeArc{g->center, g->radius, g->lineWidth, 0, 360 * g->fraction, g->tint, true},
                         n.group);
            }
            break;
        case Kind::clip:
            emit(PushClip{n.frame}, n.group);
            children(n);
            emit(PopClip{}, n.group);
            return;
        case Kind::layer: {
            // A node without layer data counts as opaque but still pushes, so that the pop below
            // has its partner.
            double opacity = 1;
            if (const auto* l = std::get_if<LayoutNode::LayerData>(&n.data)) opacity = l->opacity;
            emit(PushLayer{opacity}, n.group);
            children(n);
            emit(PopLayer{}, n.group);
            return;
        }
        default:
            break;
        }
        children(n);
    }

  private:
    void children(const LayoutNode& n) {
        for (const auto& c : n.children)
            node(c);
    }
    void shape(const LayoutNode& n, const LayoutNode::ShapeData& s) {
        // Gradients pass this test whatever the alpha of their stops.
        if (const auto* c = std::get_if<Color>(&s.paint); c && c->alpha <= 0) return; // clear draws nothing
        switch (s.shape) {
        case LayoutNode::ShapeData::Shape::none:
            break;
        case LayoutNode::ShapeData::Shape::rect:
            emit(FillRect{n.frame, s.paint}, n.group);
            break;
        case LayoutNode::ShapeData::Shape::capsule:
            emit(FillCapsule{n.frame, s.paint}, n.group);
            break;
        case LayoutNode::ShapeData::Shape::ellipse:
            emit(FillEllipse{n.frame, s.paint}, n.group);
            break;
        }
    }
};

} // namespace

// The container background goes first so that it lies beneath the content, and the flag is cleared
// again before the content is walked.
DisplayList draw(const LayoutTree& tree) {
    Drawer d;
    d.list.size = tree.size;
    if (tree.containerBackground) {
        d.containerBackground = true;
        d.node(*tree.containerBackground);
        d.containerBackground = false;
    }
    d.node(tree.root);
    // A member of a local object is not moved implicitly on return; without the move the whole
    // list would be copied.
    return std::move(d.list);
}

} // namespace ui
