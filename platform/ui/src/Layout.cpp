// Propose → choose → place for every element and layout modifier, then one pass that makes the
// frames absolute and snaps them to the pixel grid.
#include "ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "Engine.h"

namespace ui {

using namespace detail;

namespace detail {

// ---- Style

double hierarchicalAlpha(HierarchicalShapeStyle level) {
    switch (level) {
    case HierarchicalShapeStyle::primary:
        return 1;
    case HierarchicalShapeStyle::secondary:
        return 0.6;
    case HierarchicalShapeStyle::tertiary:
        return 0.3;
    case HierarchicalShapeStyle::quaternary:
        return 0.18;
    }
    return 1;
}

// A level is applied to the plain foreground and not to foregroundColor(), so levels do not
// multiply: asking for secondary inside a tertiary style uses 0.6, not 0.6 times 0.3.
Color Style::resolve(const ShapeStyle& s) const {
    if (s.kind == ShapeStyle::Kind::color) return s.color;
    return foreground.opacity(hierarchicalAlpha(s.level));
}

Color Style::foregroundColor() const {
    return foreground.opacity(hierarchicalAlpha(level));
}

// Scales a copy, so the style keeps its nominal size: 20 points at a scale of 0.5 give a spec of
// 10 points.
FontSpec Style::fontSpec(double scale) const {
    Font f = font;
    f.size *= scale;
    return {f, monospacedDigit};
}

// ---- Context

const TextMetrics& Context::measure(std::string_view utf8, const FontSpec& font) {
    // The key is the text, a zero byte, then the exact bytes of the font size and one byte each
    // for weight, design and digit spacing. The part after the text has a fixed length, so two
    // different requests cannot share a key even if a text contains zero bytes. key_ is a member
    // so that its buffer is reused from call to call.
    key_.assign(utf8);
    key_ += '\0';
    double size = font.font.size;
    char bits[sizeof size + 3];
    std::memcpy(bits, &size, sizeof size);
    bits[sizeof size] = char(font.font.weight);
    bits[sizeof size + 1] = char(font.font.design);
    bits[sizeof size + 2] = char(font.monospacedDigit);
    key_.append(bits, sizeof bits);
    auto it = textCache_.find(key_);
    if (it != textCache_.end()) return it->second;
    // The returned reference stays valid while the cache grows, because an unordered_map does not
    // move its elements when it rehashes.
    return textCache_.emplace(key_, text.measure(utf8, font)).first->second;
}

std::optional<Size> Context::intrinsicSize(const std::string& path) {
    auto it = imageCache_.find(path);
    if (it != imageCache_.end()) return it->second;
    // An empty path is answered here without asking the measurer. A missing size is cached like a
    // found one, so an image that cannot be measured is asked for once per pass.
    std::optional<Size> s = path.empty() ? std::nullopt : images.intrinsicSize(path);
    imageCache_.emplace(path, s);
    return s;
}

// ---- LNode

const Measured& LNode::measure(ProposedSize p) {
    // A linear search over the proposals this node has met so far. Without the cache, nested
    // stacks would multiply the work, since each stack measures a child several times with
    // different offers.
    for (const auto& [q, m] : cache_)
        if (q == p) return m;
    Measured m = compute(p);
    // Appending to a deque leaves references to its elements valid, and callers do hold them while
    // they measure again. A vector would move its elements when it grew.
    cache_.emplace_back(p, m);
    return cache_.back().second;
}

namespace {

// This and the next helpers let one stack algorithm serve both directions. For a horizontal stack
// "along" is the width and "across" the height; for a vertical one they change places.
double along(Size s, Axis a) {
    return a == Axis::horizontal ? s.width : s.height;
}
double across(Size s, Axis a) {
    return a == Axis::horizontal ? s.height : s.width;
}
ProposedLength along(ProposedSize p, Axis a) {
    return a == Axis::horizontal ? p.width : p.height;
}
ProposedLength across(ProposedSize p, Axis a) {
    return a == Axis::horizontal ? p.height : p.width;
}
// The inverse of along and across: it puts the two lengths back into width and height for the
// given axis.
ProposedSize make(Axis a, ProposedLength alongAxis, ProposedLength acrossAxis) {
    return a == Axis::horizontal ? ProposedSize{alongAxis, acrossAxis} : ProposedSize{acrossAxis, alongAxis};
}

// Gives the inner box's offset from the leading edge. With outer 100 and inner 40 the results are
// 0, 30 and 60. A larger inner box gives a negative offset, so centring 100 in 40 yields -30 and
// an equal overhang on both sides.
double alignOffset(HorizontalAlignment a, double outer, double inner) {
    switch (a) {
    case HorizontalAlignment::leading:
        return 0;
    case HorizontalAlignment::center:
        return (outer - inner) / 2;
    case HorizontalAlignment::trailing:
        return outer - inner;
    }
    return 0;
}
double alignOffset(VerticalAlignment a, double outer, double inner) {
    switch (a) {
    case VerticalAlignment::top:
        return 0;
    case VerticalAlignment::bottom:
        return outer - inner;
    default:
        return (outer - inner) / 2; // frames and backgrounds centre a baseline alignment
    }
}
bool isBaseline(VerticalAlignment a) {
    return a == VerticalAlignment::firstTextBaseline || a == VerticalAlignment::lastTextBaseline;
}
// Returns the distance from the view's top down to its baseline, so a larger value means a lower
// baseline.
double baselineOf(const Measured& m, VerticalAlignment a) {
    // A view without text has its baseline at its bottom.
    return (a == VerticalAlignment::firstTextBaseline ? m.firstBaseline : m.lastBaseline)
        .value_or(m.size.height);
}

// Moves a whole subtree by changing one frame, since children are stored relative to their parent
// until the final snapping pass.
void shift(LayoutNode& n, double dx, double dy) {
    n.frame.x += dx;
    n.frame.y += dy;
}

// Starts a node at the origin; whoever contains it shifts it into place afterwards.
LayoutNode box(LayoutNode::Kind kind, Size size) {
    LayoutNode n;
    n.kind = kind;
    n.frame = {0, 0, size.width, size.height};
    return n;
}

// Offers are never negative.
ProposedLength less(ProposedLength p, double amount) {
    // An unspecified length stays unspecified, because it asks for the ideal size and has no
    // amount to reduce. Otherwise 100 less 16 gives 84, and 10 less 16 gives 0.
    if (p.isUnspecified()) return p;
    return std::max(0.0, p.valueOr(0) - amount);
}

// ---- Leaves

class EmptyL final : public LNode {
  public:
    using LNode::LNode;
    // buildOne returns this node when a view yields nothing, so its callers need no null check.
    // Inside a stack an empty view produces no node at all, and so takes up no spacing.
    LayoutNode place(ProposedSize) override { return box(LayoutNode::Kind::emptyView, {}); }

  protected:
    Measured compute(ProposedSize) override { return {}; }
};

// Colours, gradients, capsules and the accessory backdrop fill what they are offered (10 for nothing).
class ShapeL final : public LNode {
  public:
    // The data may hold a gradient whose points are still fractions of the frame; they are
    // resolved in the snapping pass, when the frame is final.
    ShapeL(Context& ctx, LayoutNode::Kind kind, LayoutNode::ShapeData data, DrawGroup group)
        : LNode(ctx), kind_(kind), data_(std::move(data)), group_(group) {}
    LayoutNode place(ProposedSize p) override {
        LayoutNode n = box(kind_, measure(p).size);
        n.data = data_;
        n.group = group_;
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        // Width and height are decided separately: a height of 30 with no width gives 10 x 30. An
        // infinite offer is answered with infinity, which is how a stack learns that the shape can
        // stretch.
        return {{p.width.valueOr(10), p.height.valueOr(10)}, {}, {}};
    }

  private:
    LayoutNode::Kind kind_;
    LayoutNode::ShapeData data_;
    DrawGroup group_;
};

class SpacerL final : public LNode {
  public:
    // The length defaults to 8 and a negative one becomes 0. The axis belongs to the stack that
    // directly holds the spacer; it is absent in a ZStack or where the spacer stands alone.
    SpacerL(Context& ctx, std::optional<double> minLength, std::optional<Axis> axis)
        : LNode(ctx), min_(std::max(0.0, minLength.value_or(8))), axis_(axis) {}
    LayoutNode place(ProposedSize p) override { return box(LayoutNode::Kind::spacer, measure(p).size); }
    bool isSpacer() const override { return true; }

  protected:
    Measured compute(ProposedSize p) override {
        // Without an axis the spacer spreads in both directions.
        if (!axis_)
            return {{std::max(min_, p.width.valueOr(min_)), std::max(min_, p.height.valueOr(min_))}, {}, {}};
        // With an axis it takes the offer along the stack, but not less than its minimum: with a
        // minimum of 8, an offer of 3 gives 8 and an offer of 50 gives 50. Its other dimension is
        // 0, so it does not make the stack thicker.
        double a = std::max(min_, along(p, *axis_).valueOr(min_));
        return {*axis_ == Axis::horizontal ? Size{a, 0} : Size{0, a}, {}, {}};
    }

  private:
    double min_;
    std::optional<Axis> axis_;
};

class ImageL final : public LNode {
  public:
    ImageL(Context& ctx, const ImageNode& node, const Style& style) : LNode(ctx), node_(node), style_(style) {
        // Resizability may come from the image or from a modifier around it. For the accented mode
        // the image's own setting wins over the inherited one.
        resizable_ = node.resizable || style.resizable;
        mode_ = node.accentedMode ? node.accentedMode : style.imageAccentedMode;
    }
    LayoutNode place(ProposedSize p) override {
        LayoutNode n = box(LayoutNode::Kind::image, measure(p).size);
        n.data = LayoutNode::ImageData{node_.name, node_.path, node_.system, style_.foregroundColor()};
        // The inherited group is the starting point and an explicit mode then overrides it. With
        // no mode set, none of the tests matches and the inherited group stays.
        n.group = style_.group();
        if (mode_ == WidgetAccentedRenderingMode::fullColor) n.group = DrawGroup::fullColor;
        if (mode_ == WidgetAccentedRenderingMode::accented ||
            mode_ == WidgetAccentedRenderingMode::accentedDesaturated)
            n.group = DrawGroup::accent;
        if (mode_ == WidgetAccentedRenderingMode::desaturated) n.group = DrawGroup::standard;
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        Size natural = intrinsic();
        // A fixed image ignores the offer, so it can be larger than the space it was given. A
        // resizable one takes the offer in each direction on its own and may lose its proportions
        // unless an aspect ratio wraps it.
        if (!resizable_) return {natural, {}, {}};
        return {{p.width.valueOr(natural.width), p.height.valueOr(natural.height)}, {}, {}};
    }

  private:
    // Refers into the view tree without owning it, so the view must outlive this node.
    const ImageNode& node_;
    Style style_;
    bool resizable_ = false;
    std::optional<WidgetAccentedRenderingMode> mode_;

    Size intrinsic() {
        std::optional<Size> s = ctx_.intrinsicSize(node_.path);
        // A plain image whose size is unknown takes no space.
        if (!node_.system) return s.value_or(Size{});
        // A symbol is as tall as its font's size, its width from its own proportions.
        double h = style_.font.size;
        // A symbol without a usable size counts as square. With a font size of 20 and an intrinsic
        // size of 30 x 15, the aspect is 2 and the result is 40 x 20.
        double aspect = (s && s->height > 0 && s->width > 0) ? s->width / s->height : 1;
        return {h * aspect, h};
    }
};

// ---- Stacks

struct Arrangement {
    // The three vectors run parallel to the stack's children, in child order. The proposals are
    // kept so that place can hand each child the very offer it was measured with.
    std::vector<ProposedSize> proposals;
    std::vector<Measured> sizes;
    std::vector<Point> positions;
    Measured measured;
};

// Lays out children in a row or column. Measuring and placing both go through arrange, so they
// agree on sizes and positions, and the children's caches keep the second run cheap. The
// horizontal alignment is used only by columns and the vertical alignment only by rows.
class StackL : public LNode {
  public:
    StackL(Context& ctx, Axis axis, HorizontalAlignment h, VerticalAlignment v, double spacing,
           std::vector<LNodePtr> children, LayoutNode::Kind kind)
        : LNode(ctx), axis_(axis), h_(h), v_(v), spacing_(spacing), children_(std::move(children)),
          kind_(kind) {}

    LayoutNode place(ProposedSize p) override {
        Arrangement a = arrange(p);
        LayoutNode n = box(kind_, a.measured.size);
        n.children.reserve(children_.size());
        for (std::size_t i = 0; i < children_.size(); ++i) {
            // The child must be placed with the proposal that produced its size in arrange;
            // another offer could give a frame that no longer fits its position.
            LayoutNode c = children_[i]->place(a.proposals[i]);
            shift(c, a.positions[i].x, a.positions[i].y);
            n.children.push_back(std::move(c));
        }
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override { return arrange(p).measured; }

  private:
    Axis axis_;
    HorizontalAlignment h_;
    VerticalAlignment v_;
    double spacing_;
    std::vector<LNodePtr> children_;
    LayoutNode::Kind kind_;

    // Spacing off, then priority groups (highest first, each offered what is left minus the minimum
    // of the lower groups), least flexible first within a group, each an equal share of what remains.
    // Within a group the spacers come last and the others are offered what remains less the spacers'
    // minimum lengths: a spacer only takes what its siblings leave, so a text beside it is not cut
    // while there is room.
    void distribute(ProposedSize p, Arrangement& a) {
        std::size_t n = children_.size();
        // The cross-axis offer goes to each child unchanged; only the length along the stack is
        // divided.
        ProposedLength cross = across(p, axis_);
        a.proposals.assign(n, {});
        a.sizes.assign(n, {});
        ProposedLength offer = along(p, axis_);
        // With no length to divide, each child is asked for its ideal length and the stack becomes
        // their sum plus the spacing.
        if (offer.isUnspecified()) {
            for (std::size_t i = 0; i < n; ++i) {
                a.proposals[i] = make(axis_, ProposedLength::unspecified(), cross);
                a.sizes[i] = children_[i]->measure(a.proposals[i]);
            }
            return;
        }
        if (offer.mode() == ProposedLength::Mode::zero || offer.mode() == ProposedLength::Mode::infinite) {
            // Probing for the minimum or maximum: every share is nothing, or everything.
            for (std::size_t i = 0; i < n; ++i) {
                a.proposals[i] = make(axis_, offer, cross);
                a.sizes[i] = children_[i]->measure(a.proposals[i]);
            }
            return;
        }
        // With an offer of 100, spacing of 8 and three children, 84 is left to share. The count
        // must be at least 1, since n - 1 is unsigned and would wrap at 0; arrange returns early
        // for an empty stack. The result may be negative when the spacing exceeds the offer.
        double remaining = offer.valueOr(0) - spacing_ * double(n - 1);
        std::vector<double> minimum(n), flexibility(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Flexibility is the answer to an infinite offer minus the answer to a zero offer. A
            // child of fixed size gets 0, while a colour or a spacer gets infinity. The cross
            // offer is the real one, because the length of a child may depend on it.
            minimum[i] = along(children_[i]->measure(make(axis_, 0.0, cross)).size, axis_);
            double maximum = along(children_[i]->measure(make(axis_, infinity, cross)).size, axis_);
            flexibility[i] = maximum - minimum[i];
        }
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices rather than children, as drawing order must not change. The stable sort
        // keeps child order among equals. Spacers end up last within their priority, and the
        // search for firstSpacer below relies on that.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            if (children_[x]->priority != children_[y]->priority)
                return children_[x]->priority > children_[y]->priority;
            if (children_[x]->isSpacer() != children_[y]->isSpacer()) return children_[y]->isSpacer();
            return flexibility[x] < flexibility[y];
        });
        // Each round handles one run of equal priority, from g up to but not including end.
        for (std::size_t g = 0; g < n;) {
            double priority = children_[order[g]]->priority;
            std::size_t end = g;
            while (end < n && children_[order[end]]->priority == priority)
                ++end;
            // Lower priorities keep at least their minimum lengths, so a greedy child of high
            // priority cannot take everything.
            double lowerMinimum = 0;
            for (std::size_t k = end; k < n; ++k)
                lowerMinimum += minimum[order[k]];
            double groupRemaining = remaining - lowerMinimum;
            std::size_t firstSpacer = g;
            double spacerMinimum = 0;
            while (firstSpacer < end && !children_[order[firstSpacer]]->isSpacer())
                ++firstSpacer;
            // The same reservation within the group: the other children leave room for the minimum
            // lengths of its spacers.
            for (std::size_t k = firstSpacer; k < end; ++k)
                spacerMinimum += minimum[order[k]];
            for (std::size_t k = g; k < end; ++k) {
                std::size_t i = order[k];
                // Each child is offered an equal part of what is left, so space that one child
                // leaves goes to those after it. With 100 for a fixed 20 and two flexible
                // children, the offers are 33.3, then 40 and 40. With a text and a spacer of
                // minimum 8, the text is offered 92; if it uses 30, the spacer is offered 70. The
                // lower bound of 0 matters once a child has taken more than its share.
                double share = k < firstSpacer
                                   ? std::max(0.0, groupRemaining - spacerMinimum) / double(firstSpacer - k)
                                   : std::max(0.0, groupRemaining) / double(end - k);
                a.proposals[i] = make(axis_, share, cross);
                a.sizes[i] = children_[i]->measure(a.proposals[i]);
                double taken = along(a.sizes[i].size, axis_);
                // Both totals are reduced: groupRemaining for the next child of this group, and
                // remaining for the next group, which works out its own reservation from it.
                groupRemaining -= taken;
                remaining -= taken;
            }
            g = end;
        }
    }

    Arrangement arrange(ProposedSize p) {
        Arrangement a;
        std::size_t n = children_.size();
        // An empty stack has no size and no baselines. The return also keeps n at 1 or more for
        // distribute.
        if (!n) return a;
        distribute(p, a);
        a.positions.assign(n, {});
        double position = 0, crossSize = 0;
        for (std::size_t i = 0; i < n; ++i)
            crossSize = std::max(crossSize, across(a.sizes[i].size, axis_));
        // Baseline alignment: the common baseline sits as low as the deepest child's.
        bool baseline = axis_ == Axis::horizontal && isBaseline(v_);
        double common = 0;
        if (baseline) {
            // The stack must hold the largest part above the common baseline and the largest part
            // below it, which may come from different children. With heights 20 and 30 and
            // baselines at 16 and 10, common is 16 and below is 20, so the stack is 36 high, more
            // than either child.
            double below = 0;
            for (const Measured& m : a.sizes) {
                double b = baselineOf(m, v_);
                common = std::max(common, b);
                below = std::max(below, m.size.height - b);
            }
            crossSize = common + below;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Measured& m = a.sizes[i];
            // The offset across the stack. With baseline alignment a child moves down by the
            // distance from its own baseline to the common one: 16 - 10 = 6 for the second child
            // of the example above.
            double c = 0;
            if (axis_ == Axis::horizontal)
                c = baseline ? common - baselineOf(m, v_) : alignOffset(v_, crossSize, m.size.height);
            else
                c = alignOffset(h_, crossSize, m.size.width);
            a.positions[i] = axis_ == Axis::horizontal ? Point{position, c} : Point{c, position};
            // Spacing is added between children but not after the last, so the final position is
            // also the stack's length.
            position += along(m.size, axis_) + (i + 1 < n ? spacing_ : 0);
        }
        a.measured.size = axis_ == Axis::horizontal ? Size{position, crossSize} : Size{crossSize, position};
        // The stack's baselines are its first and last texts'.
        for (std::size_t i = 0; i < n && !a.measured.firstBaseline; ++i)
            if (a.sizes[i].firstBaseline)
                a.measured.firstBaseline = a.positions[i].y + *a.sizes[i].firstBaseline;
        // Searches from the last child backwards. The index is compared before it is lowered, so
        // the unsigned value ends the loop at 0 and is not used after wrapping.
        for (std::size_t i = n; i-- > 0 && !a.measured.lastBaseline;)
            if (a.sizes[i].lastBaseline)
                a.measured.lastBaseline = a.positions[i].y + *a.sizes[i].lastBaseline;
        return a;
    }
};

// Lays children over each other. Each one receives the full offer, nothing is divided, and later
// children are drawn on top.
class ZStackL final : public LNode {
  public:
    ZStackL(Context& ctx, Alignment alignment, std::vector<LNodePtr> children, LayoutNode::Kind kind)
        : LNode(ctx), alignment_(alignment), children_(std::move(children)), kind_(kind) {}

    LayoutNode place(ProposedSize p) override {
        Measured m = measure(p);
        LayoutNode n = box(kind_, m.size);
        // Positions depend on the size of the whole stack, so it is measured first.
        std::vector<Point> at = positions(p, m.size);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            LayoutNode c = children_[i]->place(p);
            shift(c, at[i].x, at[i].y);
            n.children.push_back(std::move(c));
        }
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        Measured out;
        // With baseline alignment the height is the largest part above the baseline plus the
        // largest part below it; otherwise it is the height of the tallest child.
        double top = 0, bottom = 0;
        for (const auto& c : children_) {
            const Measured& m = c->measure(p);
            out.size.width = std::max(out.size.width, m.size.width);
            if (isBaseline(alignment_.vertical)) {
                double b = baselineOf(m, alignment_.vertical);
                top = std::max(top, b);
                bottom = std::max(bottom, m.size.height - b);
            } else {
                out.size.height = std::max(out.size.height, m.size.height);
            }
        }
        if (isBaseline(alignment_.vertical)) out.size.height = top + bottom;
        // The baselines need the children's offsets, which can only be found now that the final
        // size is known. The first and last baselines follow child order, not the vertical
        // position of the texts.
        std::vector<Point> at = positions(p, out.size);
        for (std::size_t i = 0; i < children_.size() && !out.firstBaseline; ++i)
            if (auto b = children_[i]->measure(p).firstBaseline) out.firstBaseline = at[i].y + *b;
        for (std::size_t i = children_.size(); i-- > 0 && !out.lastBaseline;)
            if (auto b = children_[i]->measure(p).lastBaseline) out.lastBaseline = at[i].y + *b;
        return out;
    }

  private:
    Alignment alignment_;
    std::vector<LNodePtr> children_;
    LayoutNode::Kind kind_;

    // Measures the children with the same proposal as compute, so the answers come from their
    // caches. The common baseline is worked out again here because only the size is passed in.
    std::vector<Point> positions(ProposedSize p, Size size) {
        std::vector<Point> at;
        double top = 0;
        if (isBaseline(alignment_.vertical))
            for (const auto& c : children_)
                top = std::max(top, baselineOf(c->measure(p), alignment_.vertical));
        for (const auto& c : children_) {
            const Measured& m = c->measure(p);
            double x = alignOffset(alignment_.horizontal, size.width, m.size.width);
            double y = isBaseline(alignment_.vertical)
                           ? top - baselineOf(m, alignment_.vertical)
                           : alignOffset(alignment_.vertical, size.height, m.size.height);
            at.push_back({x, y});
        }
        return at;
    }
};

// ---- Layout modifiers over one child

class WrapperL : public LNode {
  public:
    WrapperL(Context& ctx, LNodePtr child) : LNode(ctx), child_(std::move(child)) {
        // Takes over the child's priority, so a priority set deeper inside still reaches the stack
        // through frames, padding and other wrappers. The child must therefore exist and have its
        // priority before it is wrapped. Being a spacer is not passed on: a spacer inside a
        // wrapper is shared out like an ordinary child.
        priority = child_->priority;
    }

  protected:
    LNodePtr child_;
};

// A frame chooses its size from the offer and its child's size, and aligns the child inside it.
class FrameL : public WrapperL {
  public:
    FrameL(Context& ctx, LNodePtr child, Alignment alignment)
        : WrapperL(ctx, std::move(child)), alignment_(alignment) {}
    // A frame adds no node to the output; it returns the child's node, shifted. The size of the
    // frame is thus visible only through measure, and containers must take sizes from there rather
    // than from the frame of the placed node.
    LayoutNode place(ProposedSize p) override {
        Size size = measure(p).size;
        ProposedSize cp = childProposal(p);
        // The same proposal serves for measuring and placing, so the offset fits the box that is
        // placed.
        Size cs = child_->measure(cp).size;
        LayoutNode n = child_->place(cp);
        shift(n, alignOffset(alignment_.horizontal, size.width, cs.width),
              alignOffset(alignment_.vertical, size.height, cs.height));
        return n;
    }

  protected:
    // Called first, to turn the frame's offer into the child's offer. frameSize then receives the
    // size the child chose for it.
    virtual ProposedSize childProposal(ProposedSize p) const = 0;
    virtual Size frameSize(ProposedSize p, Size child) const = 0;

    Measured compute(ProposedSize p) override {
        const Measured& c = child_->measure(childProposal(p));
        Size size = frameSize(p, c.size);
        // The child's baselines move down with it; without this shift, texts in frames would miss
        // the baseline of a surrounding row.
        double dy = alignOffset(alignment_.vertical, size.height, c.size.height);
        Measured m{size, {}, {}};
        if (c.firstBaseline) m.firstBaseline = *c.firstBaseline + dy;
        if (c.lastBaseline) m.lastBaseline = *c.lastBaseline + dy;
        return m;
    }

  private:
    Alignment alignment_;
};

class FixedFrameL final : public FrameL {
  public:
    FixedFrameL(Context& ctx, LNodePtr child, const FixedFrame& f)
        : FrameL(ctx, std::move(child), f.alignment), f_(f) {}

  private:
    FixedFrame f_;
    // A fixed dimension replaces the offer, while a free one passes it on untouched.
    ProposedSize childProposal(ProposedSize p) const override {
        return {f_.width ? ProposedLength(*f_.width) : p.width,
                f_.height ? ProposedLength(*f_.height) : p.height};
    }
    // A fixed dimension holds whatever the child does, so a larger child overhangs: one of width
    // 80 centred in a frame of 50 is shifted by -15. A negative width or height counts as 0.
    Size frameSize(ProposedSize, Size child) const override {
        return {f_.width ? std::max(0.0, *f_.width) : child.width,
                f_.height ? std::max(0.0, *f_.height) : child.height};
    }
};

class FlexFrameL final : public FrameL {
  public:
    FlexFrameL(Context& ctx, LNodePtr child, const FrameBounds& b)
        : FrameL(ctx, std::move(child), b.alignment), b_(b) {}

  private:
    FrameBounds b_;

    static ProposedLength clampProposal(ProposedLength p, std::optional<double> min,
                                        std::optional<double> ideal, std::optional<double> max) {
        // Without an ideal length an unspecified offer stays unspecified, and the bounds are not
        // applied to it, so the child can still report its ideal size.
        if (p.isUnspecified()) {
            if (!ideal) return p;
            p = *ideal;
        }
        double v = p.valueOr(0);
        // The minimum is applied after the maximum and so wins if the two conflict. With bounds of
        // 50 and 200, an offer of 300 becomes 200 and an offer of 20 becomes 50.
        if (max) v = std::min(v, *max);
        if (min) v = std::max(v, *min);
        return v;
    }
    ProposedSize childProposal(ProposedSize p) const override {
        return {clampProposal(p.width, b_.minWidth, b_.idealWidth, b_.maxWidth),
                clampProposal(p.height, b_.minHeight, b_.idealHeight, b_.maxHeight)};
    }
    Size frameSize(ProposedSize p, Size child) const override {
        return {dimension(p.width, child.width, b_.minWidth, b_.idealWidth, b_.maxWidth),
                dimension(p.height, child.height, b_.minHeight, b_.idealHeight, b_.maxHeight)};
    }
    // With a min bound the frame shrinks to a smaller offer but not below the bound; with a max bound it
    // grows to a larger offer but not above the bound; with both it takes the offer, clamped.
    static double dimension(ProposedLength p, double child, std::optional<double> min,
                            std::optional<double> ideal, std::optional<double> max) {
        // When nothing is offered, the ideal length takes the place of the offer, or else the
        // child's own length, which then only the bounds can change.
        double offer = p.isUnspecified() ? ideal.value_or(child) : p.valueOr(0);
        double r = child;
        // With a minimum of 60 and an offer of 100, a child of 120 gives 100 and a child of 40
        // gives 60. With just an infinite maximum, a child of 40 offered 100 gives 100, so the
        // frame fills the space. With neither bound the frame is as large as its child.
        if (min) r = std::max(*min, std::min(r, offer));
        if (max) r = std::min(*max, std::max(r, offer));
        return std::max(0.0, r);
    }
};

// Offers the child less by the insets and adds them back to the size it chose: with 8 on either
// side, an offer of 100 becomes 84, and a child that takes 84 makes the padded view 100 wide.
class PaddingL final : public WrapperL {
  public:
    PaddingL(Context& ctx, LNodePtr child, EdgeInsets i) : WrapperL(ctx, std::move(child)), i_(i) {}
    LayoutNode place(ProposedSize p) override {
        LayoutNode n = child_->place(childProposal(p));
        shift(n, i_.leading, i_.top);
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        // A copy, since measure returns a reference into the child's cache and the insets must not
        // be added there.
        Measured m = child_->measure(childProposal(p));
        m.size.width += i_.leading + i_.trailing;
        m.size.height += i_.top + i_.bottom;
        // Only the top inset moves the baselines, as they are counted from the top of the node.
        if (m.firstBaseline) *m.firstBaseline += i_.top;
        if (m.lastBaseline) *m.lastBaseline += i_.top;
        return m;
    }

  private:
    EdgeInsets i_;
    ProposedSize childProposal(ProposedSize p) const {
        return {less(p.width, i_.leading + i_.trailing), less(p.height, i_.top + i_.bottom)};
    }
};

// Moves what is drawn (and tapped); the layout around it does not change.
class OffsetL final : public WrapperL {
  public:
    OffsetL(Context& ctx, LNodePtr child, Offset o) : WrapperL(ctx, std::move(child)), o_(o) {}
    LayoutNode place(ProposedSize p) override {
        LayoutNode n = child_->place(p);
        // Only the placed frame moves. compute reports the child's size and baselines unchanged,
        // so neighbours are arranged as if the child were still in its old place.
        shift(n, o_.x, o_.y);
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override { return child_->measure(p); }

  private:
    Offset o_;
};

class FixedSizeL final : public WrapperL {
  public:
    FixedSizeL(Context& ctx, LNodePtr child, FixedSize f) : WrapperL(ctx, std::move(child)), f_(f) {}
    LayoutNode place(ProposedSize p) override { return child_->place(childProposal(p)); }

  protected:
    Measured compute(ProposedSize p) override { return child_->measure(childProposal(p)); }

  private:
    FixedSize f_;
    // Withholds the offer in the chosen directions, so the child answers with its ideal length
    // there, even if that exceeds the space available.
    ProposedSize childProposal(ProposedSize p) const {
        return {f_.horizontal ? ProposedLength::unspecified() : p.width,
                f_.vertical ? ProposedLength::unspecified() : p.height};
    }
};

// Shapes the offer to a ratio of width to height and leaves the size to the child. A child that
// ignores its offer, such as an image that is not resizable, keeps its own size.
class AspectRatioL final : public WrapperL {
  public:
    AspectRatioL(Context& ctx, LNodePtr child, AspectRatio a) : WrapperL(ctx, std::move(child)), a_(a) {}
    LayoutNode place(ProposedSize p) override { return child_->place(childProposal(p)); }

  protected:
    Measured compute(ProposedSize p) override { return child_->measure(childProposal(p)); }

  private:
    AspectRatio a_;
    ProposedSize childProposal(ProposedSize p) {
        double r = 0;
        // A missing, non-positive or non-finite ratio is replaced by that of the child's ideal
        // size. If that size is empty too, r stays 0.
        if (a_.ratio && *a_.ratio > 0 && std::isfinite(*a_.ratio)) {
            r = *a_.ratio;
        } else {
            Size ideal = child_->measure(ProposedSize::unspecified()).size;
            if (ideal.width > 0 && ideal.height > 0) r = ideal.width / ideal.height;
        }
        if (!(r > 0)) return p; // nothing to keep: the child takes the offer as it is
        auto finite = [](ProposedLength l) { return !l.isUnspecified() && l.valueOr(0) != infinity; };
        bool w = finite(p.width), h = finite(p.height);
        if (w && h) {
            double pw = p.width.valueOr(0), ph = p.height.valueOr(0);
            // With a ratio of 2 and an offer of 100 x 100, fit takes the smaller of 100 and 200
            // and proposes 100 x 50, while fill takes the larger and proposes 200 x 100.
            double width = a_.mode == ContentMode::fit ? std::min(pw, ph * r) : std::max(pw, ph * r);
            return {width, width / r};
        }
        // With one usable length, the other follows from the ratio, and fit and fill make no
        // difference.
        if (w) return {p.width.valueOr(0), p.width.valueOr(0) / r};
        if (h) return {p.height.valueOr(0) * r, p.height.valueOr(0)};
        // Fill can grow without limit, so a probe with infinity in both directions stays infinite.
        if (p.width.valueOr(0) == infinity && p.height.valueOr(0) == infinity && a_.mode == ContentMode::fill)
            return {infinity, infinity};
        // No usable length was offered: the child's ideal width is kept and the height follows
        // from the ratio.
        Size ideal = child_->measure(ProposedSize::unspecified()).size;
        if (ideal.width > 0 && ideal.height > 0) return {ideal.width, ideal.width / r};
        return p;
    }
};

// A node that draws: background, clip, opacity, link, AnyView.
class BoxL final : public WrapperL {
  public:
    // Unlike a frame or padding, this wrapper adds a node of its own, with the child's node inside
    // it.
    BoxL(Context& ctx, LNodePtr child, LayoutNode::Kind kind, LayoutNode::Data data = {})
        : WrapperL(ctx, std::move(child)), kind_(kind), data_(std::move(data)) {}
    LayoutNode place(ProposedSize p) override {
        // The frame is the child's measured size, not the frame of the child's node. Around a
        // fixed frame a clip therefore cuts at the edges of that frame, and a link can be tapped
        // across all of it.
        LayoutNode n = box(kind_, measure(p).size);
        n.data = data_;
        n.children.push_back(child_->place(p));
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override { return child_->measure(p); }

  private:
    LayoutNode::Kind kind_;
    LayoutNode::Data data_;
};

// The child alone decides the size; the background is fitted to it afterwards and has no influence
// on the layout.
class BackgroundL final : public WrapperL {
  public:
    BackgroundL(Context& ctx, LNodePtr child, LNodePtr background, Alignment alignment)
        : WrapperL(ctx, std::move(child)), background_(std::move(background)), alignment_(alignment) {}
    LayoutNode place(ProposedSize p) override {
        Size size = measure(p).size;
        LayoutNode n = box(LayoutNode::Kind::background, size);
        // The background is offered exactly the size of the child. If it chooses another size, the
        // alignment places it, and it may overhang.
        ProposedSize bp = ProposedSize::of(size);
        Size bs = background_->measure(bp).size;
        LayoutNode b = background_->place(bp);
        shift(b, alignOffset(alignment_.horizontal, size.width, bs.width),
              alignOffset(alignment_.vertical, size.height, bs.height));
        // The background comes before the child so that it is drawn beneath it; hit testing goes
        // backwards and reaches the child first.
        n.children.push_back(std::move(b));
        n.children.push_back(child_->place(p));
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override { return child_->measure(p); }

  private:
    LNodePtr background_;
    Alignment alignment_;
};

// Takes the whole offer and builds its content for that size, top leading.
class GeometryL final : public LNode {
  public:
    GeometryL(Context& ctx, const GeometryNode& node, const Style& style)
        : LNode(ctx), node_(node), style_(style) {}
    // The content needs the final size, so it is built here and not while measuring, and it is
    // built again by each call. That build may still set the widget URL or container background in
    // the context, so layout reads these after placing the root.
    LayoutNode place(ProposedSize p) override {
        Size size = measure(p).size;
        LayoutNode n = box(LayoutNode::Kind::geometryReader, size);
        if (node_.content) {
            // The engine nodes refer into the built view, which must outlive them.
            content_.reset();
            view_ = node_.content(GeometryProxy{size});
            content_ = ctx_.buildOne(view_, style_, true, Alignment::topLeading);
            n.children.push_back(content_->place(ProposedSize::of(size)));
        }
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        return {{p.width.valueOr(10), p.height.valueOr(10)}, {}, {}};
    }

  private:
    const GeometryNode& node_;
    Style style_;
    // Declared before content_ on purpose: members are destroyed in reverse order, so the engine
    // nodes go before the view they refer to.
    View view_;
    LNodePtr content_;
};

// Stacks an optional label, a bar of fixed height and an optional current value from top to
// bottom, all at the left edge.
class ProgressL final : public LNode {
  public:
    static constexpr double barHeight = 4, labelSpacing = 4;

    ProgressL(Context& ctx, const ProgressNode& node, const Style& style, LNodePtr label, LNodePtr current)
        : LNode(ctx), node_(node), style_(style), label_(std::move(label)), current_(std::move(current)) {}

    LayoutNode place(ProposedSize p) override {
        Size size = measure(p).size;
        LayoutNode n = box(LayoutNode::Kind::progressView, size);
        n.group = style_.group();
        double y = 0;
        // The labels get the full width but no height, so they can choose the height they need.
        // compute makes the same proposal, which keeps both results in step.
        ProposedSize lp{p.width, ProposedLength::unspecified()};
        if (label_) {
            n.children.push_back(label_->place(lp));
            y += label_->measure(lp).size.height + labelSpacing;
        }
        LayoutNode::ProgressData d;
        d.fraction = fraction();
        // The bar is relative to this node until the snapping pass. With a label 16 high, the bar
        // starts at 16 + 4 = 20 and the current value at 20 + 4 + 4 = 28.
        d.bar = {0, y, size.width, barHeight};
        d.tint = style_.tint.value_or(Color::sRGB(0, 0.478, 1)); // the accent blue
        d.track = Color::white.opacity(0.25);
        y += barHeight + labelSpacing;
        if (current_) {
            LayoutNode c = current_->place(lp);
            shift(c, 0, y);
            n.children.push_back(std::move(c));
        }
        n.data = d;
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        ProposedSize lp{p.width, ProposedLength::unspecified()};
        // Adds up the heights that place uses: a label of 16 and a current value of 12 give 4 + 20
        // + 16 = 40. A label wider than the offer widens the whole view, and the bar with it.
        Size size{p.width.valueOr(10), barHeight};
        if (label_) {
            Size s = label_->measure(lp).size;
            size.width = std::max(size.width, s.width);
            size.height += s.height + labelSpacing;
        }
        if (current_) {
            Size s = current_->measure(lp).size;
            size.width = std::max(size.width, s.width);
            size.height += s.height + labelSpacing;
        }
        return {size, {}, {}};
    }

  private:
    const ProgressNode& node_;
    Style style_;
    LNodePtr label_, current_;

    std::optional<double> fraction() const {
        if (node_.timer) {
            double start = node_.timer->start.timeIntervalSince1970,
                   end = node_.timer->end.timeIntervalSince1970;
            // The time comes from the environment instead of the system clock, so the same
            // environment gives the same picture.
            double now = ctx_.env.renderClock.timeIntervalSince1970;
            // An interval that is empty or reversed counts as finished, which gives 1, or 0 when
            // counting down. With a start of 100, an end of 200 and a clock at 125, the result is
            // 0.25, or 0.75 when counting down.
            double f = 1;
            if (end > start) f = (now - start) / (end - start);
            if (!std::isfinite(f)) f = 0;
            f = std::clamp(f, 0.0, 1.0);
            return node_.countsDown ? 1 - f : f;
        }
        // No value means that the progress is unknown, and draw then shows the track alone.
        if (!node_.value) return std::nullopt;
        // A total of 0 or less gives 0 instead of a division; values outside the range are
        // clamped.
        double f = node_.total > 0 ? *node_.value / node_.total : 0;
        return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
    }
};

// The capacity ring: a closed ring, value clockwise from 12 o'clock, current value centred.
class GaugeL final : public LNode {
  public:
    GaugeL(Context& ctx, const GaugeNode& node, const Style& style, LNodePtr current)
        : LNode(ctx), node_(node), style_(style), current_(std::move(current)) {}

    LayoutNode place(ProposedSize p) override {
        double side = measure(p).size.width;
        LayoutNode n = box(LayoutNode::Kind::gauge, {side, side});
        n.group = style_.group();
        LayoutNode::GaugeData d;
        double span = node_.bounds.upperBound - node_.bounds.lowerBound;
        // The value's position within its bounds: 30 between 20 and 60 gives 0.25. Bounds without
        // extent give 0.
        double f = span > 0 ? (node_.value - node_.bounds.lowerBound) / span : 0;
        d.fraction = std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0;
        d.lineWidth = side / 12;
        d.center = {side / 2, side / 2};
        // The stroke is centred on the radius, so half the line width is taken off to keep the
        // ring inside the frame. A side of 60 gives a line of 5 and a radius of 27.5, and the
        // outer edge lies at 30.
        d.radius = (side - d.lineWidth) / 2;
        d.tint = style_.tint.value_or(style_.foregroundColor());
        // The track is derived from the tint, so the two match whichever tint is in force.
        d.track = d.tint.opacity(0.3);
        n.data = d;
        if (current_) {
            ProposedSize cp = labelProposal(side);
            Size cs = current_->measure(cp).size;
            LayoutNode c = current_->place(cp);
            // Centred by its measured size; a label that ignores its offer overlaps the ring
            // evenly on both sides.
            shift(c, (side - cs.width) / 2, (side - cs.height) / 2);
            n.children.push_back(std::move(c));
        }
        return n;
    }

  protected:
    Measured compute(ProposedSize p) override {
        // An infinite length is treated like a missing one, so the ring does not stretch without
        // limit. With two usable lengths the shorter decides, with one that one, and with none the
        // ideal side applies.
        auto usable = [](ProposedLength l) { return !l.isUnspecified() && l.valueOr(0) != infinity; };
        double side = 58; // ideal
        if (usable(p.width) && usable(p.height))
            side = std::min(p.width.valueOr(0), p.height.valueOr(0));
        else if (usable(p.width))
            side = p.width.valueOr(0);
        else if (usable(p.height))
            side = p.height.valueOr(0);
        return {{side, side}, {}, {}};
    }

  private:
    const GaugeNode& node_;
    Style style_;
    LNodePtr current_;

    // The square inside the ring.
    static ProposedSize labelProposal(double side) {
        // A square inscribed in a circle has a side of 0.7071 times the diameter. With a side of
        // 60 the ring leaves 60 - 10 = 50, and the label is offered about 35.4.
        double inner = std::max(0.0, side - 2 * (side / 12)) * 0.7071;
        return {inner, inner};
    }
};

// Recognises only the empty node itself. A group without children does not count, so it would
// still give a label of zero size, with its spacing.
bool isEmpty(const View& v) {
    return std::holds_alternative<EmptyNode>(v.node().kind);
}

} // namespace

// ---- Building

LNodePtr Context::buildOne(const View& view, const Style& style, bool zstack, Alignment alignment) {
    std::vector<LNodePtr> nodes;
    // No stack axis is passed on, so a spacer found directly in this view spreads in both
    // directions.
    build(view, style, std::nullopt, nodes);
    if (nodes.empty()) return std::make_unique<EmptyL>(*this);
    if (nodes.size() == 1) return std::move(nodes.front());
    // Several views where one is expected stand in an implicit stack.
    if (zstack)
        return std::make_unique<ZStackL>(*this, alignment, std::move(nodes), LayoutNode::Kind::zstack);
    // The default when the caller does not ask for a ZStack: a centred column with a spacing of 8.
    return std::make_unique<StackL>(*this, Axis::vertical, HorizontalAlignment::center,
                                    VerticalAlignment::center, 8, std::move(nodes), LayoutNode::Kind::vstack);
}

void Context::build(const View& view, const Style& style, std::optional<Axis> stackAxis,
                    std::vector<LNodePtr>& out) {
    // The node kinds fall into three groups: those that append a node of their own, groups and
    // style changes that only pass on to their children, and modifiers that wrap what their child
    // yields.
    const Node& node = view.node();
    auto child = [&] { return View(node.child); };
    // Applies a modifier to each node its child yields, so padding around a group of two views
    // gives two padded nodes, and around an empty view none. The stack axis is passed through, so
    // a spacer below the modifier still knows its direction.
    auto wrapEach = [&](auto make) {
        std::vector<LNodePtr> inner;
        build(child(), style, stackAxis, inner);
        for (auto& c : inner)
            out.push_back(make(std::move(c)));
    };
    // The branch is chosen at compile time for each kind. There is no final else, so a kind
    // without a branch would compile and silently add nothing.
    std::visit(
        [&](const auto& k) {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, EmptyNode>) {
            } else if constexpr (std::is_same_v<K, TextNode>) {
                out.push_back(makeText(*this, k, style));
            } else if constexpr (std::is_same_v<K, ImageNode>) {
                out.push_back(std::make_unique<ImageL>(*this, k, style));
            } else if constexpr (std::is_same_v<K, StackNode>) {
                // All children append to one list, so the members of a group become direct
                // children of the stack and take part in its spacing and distribution.
                std::vector<LNodePtr> children;
                for (const View& c : k.children)
                    build(c, style, k.axis, children);
                out.push_back(std::make_unique<StackL>(
                    *this, k.axis, k.horizontal, k.vertical, std::max(0.0, k.spacing.value_or(8)),
                    std::move(children),
                    k.axis == Axis::horizontal ? LayoutNode::Kind::hstack : LayoutNode::Kind::vstack));
            } else if constexpr (std::is_same_v<K, ZStackNode>) {
                // A ZStack has no direction, so its spacers are built without an axis.
                std::vector<LNodePtr> children;
                for (const View& c : k.children)
                    build(c, style, std::nullopt, children);
                out.push_back(std::make_unique<ZStackL>(*this, k.alignment, std::move(children),
                                                        LayoutNode::Kind::zstack));
            } else if constexpr (std::is_same_v<K, SpacerNode>) {
                out.push_back(std::make_unique<SpacerL>(*this, k.minLength, stackAxis));
            } else if constexpr (std::is_same_v<K, GroupNode>) {
                for (const View& c : k.children)
                    build(c, style, stackAxis, out);
            } else if constexpr (std::is_same_v<K, AnyViewNode>) {
                // Holds exactly one node: several views inside are first put into an implicit
                // column, unlike the members of a group.
                out.push_back(
                    std::make_unique<BoxL>(*this, buildOne(k.content, style), LayoutNode::Kind::anyView));
            } else if constexpr (std::is_same_v<K, ColorNode>) {
                out.push_back(std::make_unique<ShapeL>(
                    *this, LayoutNode::Kind::color,
                    LayoutNode::ShapeData{k.color, LayoutNode::ShapeData::Shape::rect}, style.group()));
            } else if constexpr (std::is_same_v<K, CapsuleNode>) {
                Color c = k.fill ? style.resolve(*k.fill) : style.foregroundColor();
                out.push_back(std::make_unique<ShapeL>(
                    *this, LayoutNode::Kind::capsule,
                    LayoutNode::ShapeData{c, LayoutNode::ShapeData::Shape::capsule}, style.group()));
            } else if constexpr (std::is_same_v<K, GradientNode>) {
                LinearGradientPaint g;
                // Spreads the colours evenly: three colours land at 0, 0.5 and 1. A single colour
                // sits at 0, which avoids dividing by 0.
                for (std::size_t i = 0; i < k.colors.size(); ++i)
                    g.stops.push_back(
                        {k.colors[i], k.colors.size() > 1 ? double(i) / double(k.colors.size() - 1) : 0});
                // Unit points until the frame is known.
                g.start = {k.start.x, k.start.y};
                g.end = {k.end.x, k.end.y};
                out.push_back(std::make_unique<ShapeL>(
                    *this, LayoutNode::Kind::linearGradient,
                    LayoutNode::ShapeData{g, LayoutNode::ShapeData::Shape::rect}, style.group()));
            } else if constexpr (std::is_same_v<K, AccessoryBackgroundNode>) {
                // A translucent disc in the circular family, a capsule in the rectangular; empty elsewhere.
                auto shape = LayoutNode::ShapeData::Shape::none;
                // In the other families the shape stays none: the node still takes up space in the
                // layout, but nothing is drawn for it.
                if (env.widgetFamily == WidgetFamily::accessoryCircular)
                    shape = LayoutNode::ShapeData::Shape::ellipse;
                if (env.widgetFamily == WidgetFamily::accessoryRectangular)
                    shape = LayoutNode::ShapeData::Shape::capsule;
                out.push_back(std::make_unique<ShapeL>(
                    *this, LayoutNode::Kind::accessoryWidgetBackground,
                    LayoutNode::ShapeData{Color::white.opacity(0.2), shape}, style.group()));
            } else if constexpr (std::is_same_v<K, ProgressNode>) {
                // A null label tells ProgressL to leave out the label and its spacing.
                LNodePtr label = isEmpty(k.label) ? nullptr : buildOne(k.label, style);
                LNodePtr current =
                    isEmpty(k.currentValueLabel) ? nullptr : buildOne(k.currentValueLabel, style);
                out.push_back(
                    std::make_unique<ProgressL>(*this, k, style, std::move(label), std::move(current)));
            } else if constexpr (std::is_same_v<K, GaugeNode>) {
                // The capacity style shows the current value only.
                LNodePtr current =
                    isEmpty(k.currentValueLabel) ? nullptr : buildOne(k.currentValueLabel, style);
                out.push_back(std::make_unique<GaugeL>(*this, k, style, std::move(current)));
            } else if constexpr (std::is_same_v<K, LabelNode>) {
                std::vector<LNodePtr> children;
                // Icon and title share one list, so if either is empty no spacing is left in its
                // place.
                build(k.icon, style, Axis::horizontal, children);
                build(k.title, style, Axis::horizontal, children);
                out.push_back(std::make_unique<StackL>(*this, Axis::horizontal, HorizontalAlignment::center,
                                                       VerticalAlignment::center, 4, std::move(children),
                                                       LayoutNode::Kind::label));
            } else if constexpr (std::is_same_v<K, LinkNode>) {
                out.push_back(std::make_unique<BoxL>(*this, buildOne(k.label, style), LayoutNode::Kind::link,
                                                     LayoutNode::LinkData{k.destination}));
            } else if constexpr (std::is_same_v<K, GeometryNode>) {
                out.push_back(std::make_unique<GeometryL>(*this, k, style));
            } else if constexpr (std::is_same_v<K, StyleChange>) {
                // Works on a copy, so the change reaches the subtree and not the siblings. Inner
                // modifiers are met later and therefore override outer ones.
                Style s = style;
                switch (k.what) {
                case StyleChange::What::font:
                    s.font = k.font;
                    break;
                case StyleChange::What::monospacedDigit:
                    s.monospacedDigit = true;
                    break;
                case StyleChange::What::foreground:
                    // A colour also resets the level, while a level keeps the colour. Red outside
                    // with secondary inside gives red at 0.6; secondary outside with red inside
                    // gives full red.
                    if (k.foreground.kind == ShapeStyle::Kind::color) {
                        s.foreground = k.foreground.color;
                        s.level = HierarchicalShapeStyle::primary;
                    } else {
                        s.level = k.foreground.level;
                    }
                    break;
                case StyleChange::What::lineLimit:
                    s.lineLimit = k.lineLimit;
                    break;
                case StyleChange::What::minimumScaleFactor:
                    s.minimumScaleFactor = k.number;
                    break;
                case StyleChange::What::truncation:
                    s.truncation = k.truncation;
                    break;
                case StyleChange::What::textAlignment:
                    s.textAlignment = k.textAlignment;
                    break;
                case StyleChange::What::tint:
                    s.tint = k.color;
                    break;
                case StyleChange::What::progressStyle:
                    break; // the linear style is the only one
                case StyleChange::What::gaugeStyle:
                    s.gaugeStyle = k.gaugeStyle;
                    break;
                case StyleChange::What::accentable:
                    s.accentable = k.flag;
                    break;
                case StyleChange::What::accentedMode:
                    s.imageAccentedMode = k.accentedMode;
                    break;
                case StyleChange::What::resizable:
                    s.resizable = true;
                    break;
                }
                // Continues with the changed style; the modifier itself leaves no node behind.
                build(child(), s, stackAxis, out);
            } else if constexpr (std::is_same_v<K, FixedFrame>) {
                wrapEach([&](LNodePtr c) { return std::make_unique<FixedFrameL>(*this, std::move(c), k); });
            } else if constexpr (std::is_same_v<K, FlexFrame>) {
                wrapEach(
                    [&](LNodePtr c) { return std::make_unique<FlexFrameL>(*this, std::move(c), k.bounds); });
            } else if constexpr (std::is_same_v<K, Padding>) {
                wrapEach(
                    [&](LNodePtr c) { return std::make_unique<PaddingL>(*this, std::move(c), k.insets); });
            } else if constexpr (std::is_same_v<K, Offset>) {
                wrapEach([&](LNodePtr c) { return std::make_unique<OffsetL>(*this, std::move(c), k); });
            } else if constexpr (std::is_same_v<K, Background>) {
                wrapEach([&](LNodePtr c) {
                    // The background's content is built anew for each wrapped child, as each
                    // BackgroundL owns its own node. It uses the style around the modifier, so
                    // style changes inside the child do not reach it.
                    return std::make_unique<BackgroundL>(*this, std::move(c),
                                                         buildOne(k.content, style, true), k.alignment);
                });
            } else if constexpr (std::is_same_v<K, Clip>) {
                wrapEach([&](LNodePtr c) {
                    return std::make_unique<BoxL>(*this, std::move(c), LayoutNode::Kind::clip);
                });
            } else if constexpr (std::is_same_v<K, Priority>) {
                wrapEach([&](LNodePtr c) {
                    // Changes the node in place instead of wrapping it. Wrappers created further
                    // out copy the value when they are built, and a priority set further out
                    // replaces it.
                    c->priority = k.value;
                    return c;
                });
            } else if constexpr (std::is_same_v<K, AspectRatio>) {
                wrapEach([&](LNodePtr c) { return std::make_unique<AspectRatioL>(*this, std::move(c), k); });
            } else if constexpr (std::is_same_v<K, Opacity>) {
                // An amount that is not finite counts as fully opaque; others are limited to the
                // range from 0 to 1.
                double a = std::isfinite(k.amount) ? std::clamp(k.amount, 0.0, 1.0) : 1.0;
                wrapEach([&](LNodePtr c) {
                    return std::make_unique<BoxL>(*this, std::move(c), LayoutNode::Kind::layer,
                                                  LayoutNode::LayerData{a});
                });
            } else if constexpr (std::is_same_v<K, FixedSize>) {
                wrapEach([&](LNodePtr c) { return std::make_unique<FixedSizeL>(*this, std::move(c), k); });
            } else if constexpr (std::is_same_v<K, WidgetURL>) {
                // One per widget; with several, the outermost (met first) wins.
                if (k.url && !widgetURL) widgetURL = k.url;
                build(child(), style, stackAxis, out);
            } else if constexpr (std::is_same_v<K, ContainerBackground>) {
                // The first request met is the outermost, and later ones are ignored. The style is
                // stored with it because the background is built only after the content has been
                // placed, when this recursion is over.
                if (!containerBackground)
                    containerBackground = ContainerBackgroundRequest{k.alignment, k.content, style};
                build(child(), style, stackAxis, out);
            }
        },
        node.kind);
}

} // namespace detail

// ---- Absolute frames and pixel snapping

namespace {

// Turns relative frames into absolute ones and rounds them to device pixels. It may run only once
// per tree, as a second run would add the parents' origins again.
struct Snapper {
    double scale;
    // At a scale of 2 the grid has steps of half a point: 10.3 becomes 20.6, rounds to 21 and
    // gives 10.5.
    double snap(double v) const { return std::isfinite(v) ? std::round(v * scale) / scale : v; }
    Rect snap(Rect r) const {
        // Rounds the edges and derives the size from them, so rectangles that share an edge still
        // share it afterwards. At scale 1 a rectangle from 0.4 to 10.6 becomes 0 to 11, and a
        // neighbour starting at 10.6 starts at 11 too.
        double x0 = snap(r.x), y0 = snap(r.y), x1 = snap(r.x + r.width), y1 = snap(r.y + r.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Point snap(Point p) const { return {snap(p.x), snap(p.y)}; }

    // `origin`: the unsnapped absolute origin of the parent's frame.
    void apply(LayoutNode& n, Point origin) const {
        // Computed without rounding and handed on to the children that way, so rounding errors do
        // not add up from level to level.
        Rect abs{origin.x + n.frame.x, origin.y + n.frame.y, n.frame.width, n.frame.height};
        Point o{abs.x, abs.y};
        auto offset = [&](Point p) { return Point{o.x + p.x, o.y + p.y}; };
        if (auto* t = std::get_if<LayoutNode::TextData>(&n.data))
            for (auto& l : t->lines)
                l.origin = snap(offset(l.origin));
        if (auto* p = std::get_if<LayoutNode::ProgressData>(&n.data))
            p->bar = snap(Rect{o.x + p->bar.x, o.y + p->bar.y, p->bar.width, p->bar.height});
        // The centre becomes absolute but is not rounded; centre and radius keep their exact
        // relation.
        if (auto* g = std::get_if<LayoutNode::GaugeData>(&n.data)) g->center = offset(g->center);
        if (auto* s = std::get_if<LayoutNode::ShapeData>(&n.data))
            if (auto* lg = std::get_if<LinearGradientPaint>(&s->paint)) {
                // Unit points become absolute ones: a start of (0, 0.5) in a frame at (10, 20) of
                // 100 x 40 becomes (10, 40).
                lg->start = {abs.x + lg->start.x * abs.width, abs.y + lg->start.y * abs.height};
                lg->end = {abs.x + lg->end.x * abs.width, abs.y + lg->end.y * abs.height};
            }
        for (auto& c : n.children)
            apply(c, o);
        n.frame = snap(abs);
    }
};

} // namespace

LayoutTree layout(const View& root, Size size, const Environment& env, const TextMeasurer& text,
                  const ImageMeasurer& images) {
    // Makes the environment current for this thread, so that geometry content built during placing
    // can query it.
    EnvironmentScope scope(env);
    LayoutTree tree;
    tree.size = size;
    tree.environment = env;
    Context ctx(env, text, images);
    Style style;
    LNodePtr node = ctx.buildOne(root, style);
    ProposedSize p = ProposedSize::of(size);
    // Taken from measure because the root's placed frame may be smaller or shifted, for example
    // when the root is a frame or an offset.
    Size chosen = node->measure(p).size;
    tree.root = node->place(p);
    // The content is centred in the widget.
    shift(tree.root, (size.width - chosen.width) / 2, (size.height - chosen.height) / 2);

    // Bodies built while placing may declare the widget URL or background too.
    if (ctx.containerBackground) {
        // The nodes built below may refer into this request's view. It is declared before them and
        // so is destroyed after them.
        ContainerBackgroundRequest request = *ctx.containerBackground;
        LNodePtr bg = ctx.buildOne(request.content, request.style, true);
        Size bs = bg->measure(p).size;
        LayoutNode b = bg->place(p);
        shift(b, alignOffset(request.alignment.horizontal, size.width, bs.width),
              alignOffset(request.alignment.vertical, size.height, bs.height));
        tree.containerBackground = std::move(b);
    }
    // Read last, because geometry content and the container background may also declare a URL
    // while they are built or placed.
    tree.widgetURL = ctx.widgetURL;

    // A scale that is zero, negative or not finite is replaced by 1, since snapping divides by it.
    double scale = env.displayScale > 0 && std::isfinite(env.displayScale) ? env.displayScale : 1;
    Snapper snapper{scale};
    // Snapping comes after all shifts, as these work on relative frames.
    snapper.apply(tree.root, {0, 0});
    if (tree.containerBackground) snapper.apply(*tree.containerBackground, {0, 0});
    return tree;
}

Size sizeThatFits(const View& view, ProposedSize proposal, const Environment& env, const TextMeasurer& text,
                  const ImageMeasurer& images) {
    EnvironmentScope scope(env);
    Context ctx(env, text, images);
    // Measures without placing, so the content of a geometry reader is not built and its size is
    // just the one it takes from the offer.
    LNodePtr node = ctx.buildOne(view, Style{});
    return node->measure(proposal).size;
}

const char* LayoutNode::typeName() const {
    switch (kind) {
    case Kind::text:
        return "Text";
    case Kind::image:
        return "Image";
    case Kind::hstack:
        return "HStack";
    case Kind::vstack:
        return "VStack";
    case Kind::zstack:
        return "ZStack";
    case Kind::spacer:
        return "Spacer";
    case Kind::color:
        return "Color";
    case Kind::capsule:
        return "Capsule";
    case Kind::linearGradient:
        return "LinearGradient";
    case Kind::progressView:
        return "ProgressView";
    case Kind::gauge:
        return "Gauge";
    case Kind::label:
        return "Label";
    case Kind::link:
        return "Link";
    case Kind::geometryReader:
        return "GeometryReader";
    case Kind::anyView:
        return "AnyView";
    case Kind::accessoryWidgetBackground:
        return "AccessoryWidgetBackground";
    case Kind::emptyView:
        return "EmptyView";
    // These nodes come from modifiers and not from views of their own, so they carry no name.
    case Kind::background:
    case Kind::clip:
    case Kind::layer:
        return "";
    }
    return "";
}

} // namespace ui
