/*
 * Builds the tree of nodes that describes a user interface; nothing here measures or draws. A View
 * holds a shared pointer to a const Node, so views can share subtrees and a modifier leaves the
 * view it is called on unchanged. Element constructors make a node without a child and keep any
 * content inside the node's kind, while modifiers go through wrap or style to put a new node on
 * top of the old one. The order of modifier calls is therefore the order of nesting, with the last
 * call outermost.
 */
#include "ui/View.h"

#include <utility>

#include "Node.h"

namespace ui {

using namespace detail;

namespace {

// The child is for modifier nodes. Leaves and containers leave it null, since a container's
// children live in its kind.
std::shared_ptr<const Node> make(NodeKind kind, std::shared_ptr<const Node> child = nullptr) {
    return std::make_shared<const Node>(Node{std::move(kind), std::move(child)});
}

// One node serves every default-made View, so an empty view allocates nothing after the first.
// Being a function-local static, it is also ready for views made while other globals are being
// initialised.
const std::shared_ptr<const Node>& emptyNode() {
    static const std::shared_ptr<const Node> node = make(EmptyNode{});
    return node;
}

// The old node becomes the child of the new one and is not copied. Padding a text and then setting
// its opacity gives Opacity over Padding over TextNode.
View wrap(const View& v, NodeKind kind) {
    return View(make(std::move(kind), v.nodePointer()));
}

View style(const View& v, StyleChange change) {
    return wrap(v, std::move(change));
}

// `what` says which other field of the change holds a value. Each modifier sets the tag here and
// then fills the one field that goes with it, or none when the tag says it all.
StyleChange change(StyleChange::What what) {
    StyleChange c{};
    c.what = what;
    return c;
}

} // namespace

View::View() : node_(emptyNode()) {}

View::View(Color color) : node_(make(ColorNode{color})) {}

// ---- Modifiers

View View::font_(Font font) const {
    auto c = change(StyleChange::What::font);
    c.font = font;
    return style(*this, c);
}
View View::monospacedDigit_() const {
    return style(*this, change(StyleChange::What::monospacedDigit));
}
View View::foregroundStyle_(ShapeStyle s) const {
    auto c = change(StyleChange::What::foreground);
    c.foreground = s;
    return style(*this, c);
}
// An empty limit still adds a node, so it stays distinct in the tree from a view on which
// lineLimit_ was never called.
View View::lineLimit_(std::optional<int> limit) const {
    auto c = change(StyleChange::What::lineLimit);
    c.lineLimit = limit;
    return style(*this, c);
}
View View::minimumScaleFactor_(double factor) const {
    auto c = change(StyleChange::What::minimumScaleFactor);
    c.number = factor;
    return style(*this, c);
}
View View::truncationMode_(TruncationMode mode) const {
    auto c = change(StyleChange::What::truncation);
    c.truncation = mode;
    return style(*this, c);
}
View View::multilineTextAlignment_(TextAlignment alignment) const {
    auto c = change(StyleChange::What::textAlignment);
    c.textAlignment = alignment;
    return style(*this, c);
}
View View::fixedSize_(bool horizontal, bool vertical) const {
    return wrap(*this, FixedSize{horizontal, vertical});
}
View View::frame_(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    return wrap(*this, FixedFrame{width, height, alignment});
}
View View::frame_(FrameBounds bounds) const {
    return wrap(*this, FlexFrame{bounds});
}
View View::padding_(EdgeInsets insets) const {
    return wrap(*this, Padding{insets});
}
View View::offset_(double x, double y) const {
    return wrap(*this, Offset{x, y});
}
// The background's own view sits inside the kind, and the view being modified is the child, so
// this node leads to two subtrees.
View View::background_(const View& content, Alignment alignment) const {
    return wrap(*this, Background{content, alignment});
}
View View::background_(Color color, Edge) const {
    // A widget has no safe area, so the edges change nothing.
    return wrap(*this, Background{View(color), Alignment::center});
}
View View::clipped_() const {
    return wrap(*this, Clip{});
}
View View::layoutPriority_(double priority) const {
    return wrap(*this, Priority{priority});
}
// Only the topmost node is looked at. Called directly on an image it sets the image's own flag;
// called after padding_ it finds a Padding node and falls back to a style node around the whole
// view.
View View::resizable_() const {
    if (const auto* image = std::get_if<ImageNode>(&node_->kind)) {
        // Other views may share this const node, so the change goes into a copy. The copy replaces
        // the image node instead of wrapping it, and no child is lost because image nodes are made
        // without one.
        ImageNode copy = *image;
        copy.resizable = true;
        return View(make(copy));
    }
    return style(*this, change(StyleChange::What::resizable));
}
View View::aspectRatio_(std::optional<double> ratio, ContentMode mode) const {
    return wrap(*this, AspectRatio{ratio, mode});
}
View View::opacity_(double amount) const {
    return wrap(*this, Opacity{amount});
}
View View::tint_(Color color) const {
    auto c = change(StyleChange::What::tint);
    c.color = color;
    return style(*this, c);
}
View View::progressViewStyle_(LinearProgressViewStyle) const {
    return style(*this, change(StyleChange::What::progressStyle));
}
View View::gaugeStyle_(GaugeStyle s) const {
    auto c = change(StyleChange::What::gaugeStyle);
    c.gaugeStyle = s;
    return style(*this, c);
}
View View::widgetAccentable_(bool accentable) const {
    auto c = change(StyleChange::What::accentable);
    c.flag = accentable;
    return style(*this, c);
}
// Works like resizable_. Since both return an ImageNode for an image, the two can be chained in
// either order and still end in a single node with both settings.
View View::widgetAccentedRenderingMode_(WidgetAccentedRenderingMode mode) const {
    if (const auto* image = std::get_if<ImageNode>(&node_->kind)) {
        ImageNode copy = *image;
        copy.accentedMode = mode;
        return View(make(copy));
    }
    auto c = change(StyleChange::What::accentedMode);
    c.accentedMode = mode;
    return style(*this, c);
}
View View::widgetURL_(std::optional<foundation::URL> url) const {
    return wrap(*this, WidgetURL{std::move(url)});
}
View View::containerBackground_(ContainerBackgroundPlacement, Alignment alignment,
                                const View& content) const {
    return wrap(*this, ContainerBackground{alignment, content});
}

// ---- Elements

Text::Text(std::string content) : View(make(TextNode{std::move(content), std::nullopt})) {}

// The text stays empty; the presence of the TimerSpec is what tells a timer from plain text, which
// stores nullopt there.
Text::Text(foundation::DateInterval timerInterval, std::optional<foundation::Date> pauseTime, bool countsDown,
           bool showsHours)
    : View(make(TextNode{{}, TimerSpec{timerInterval, pauseTime, countsDown, showsHours}})) {}

namespace {
// A null bundle means the main bundle. A name without an SVG resource gives an empty path, so a
// missing image does not stop the view from being built.
std::string resolveImage(const std::string& name, const foundation::Bundle* bundle) {
    const foundation::Bundle& b = bundle ? *bundle : foundation::Bundle::main();
    return b.pathForResource(name, "svg").value_or(std::string());
}
} // namespace

// The path is looked up now, and the node keeps only the resulting string, not the bundle. `name`
// is copied because the braces are evaluated left to right: moving it into the first field would
// leave resolveImage a moved-from string.
Image::Image(std::string name, const foundation::Bundle* bundle)
    : View(make(ImageNode{name, resolveImage(name, bundle), false, false, std::nullopt})) {}

Image Image::systemName(std::string name) {
    // Built before `name` is moved below. "star" becomes "symbol:star", with no bundle lookup.
    std::string path = "symbol:" + name;
    return Image(make(ImageNode{std::move(name), std::move(path), true, false, std::nullopt}));
}

HStack::HStack(std::vector<View> children)
    : HStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}
// Both stacks share StackNode, which has an alignment for each axis. Here the horizontal one is
// just filled with center; VStack does the same with the vertical one.
HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(make(StackNode{Axis::horizontal, HorizontalAlignment::center, alignment, spacing,
                          std::move(children)})) {}

VStack::VStack(std::vector<View> children)
    : VStack(HorizontalAlignment::center, std::nullopt, std::move(children)) {}
VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(make(
          StackNode{Axis::vertical, alignment, VerticalAlignment::center, spacing, std::move(children)})) {}

ZStack::ZStack(std::vector<View> children) : ZStack(Alignment::center, std::move(children)) {}
ZStack::ZStack(Alignment alignment, std::vector<View> children)
    : View(make(ZStackNode{alignment, std::move(children)})) {}

Spacer::Spacer(std::optional<double> minLength) : View(make(SpacerNode{minLength})) {}

Group::Group(std::vector<View> children) : View(make(GroupNode{std::move(children)})) {}

EmptyView::EmptyView() : View() {}

// Adds a node of its own, so an image wrapped this way is no longer the topmost node that
// resizable_ looks for.
AnyView::AnyView(const View& content) : View(make(AnyViewNode{content})) {}

// The style is kept beside the node because fill builds a fresh CapsuleNode from it. The filled
// node replaces the unfilled one and does not wrap it.
Capsule::Capsule(RoundedCornerStyle style) : View(make(CapsuleNode{style, std::nullopt})), style_(style) {}
View Capsule::fill(ShapeStyle s) const {
    return View(make(CapsuleNode{style_, s}));
}

LinearGradient::LinearGradient(std::vector<Color> colors, UnitPoint startPoint, UnitPoint endPoint)
    : View(make(GradientNode{std::move(colors), startPoint, endPoint})) {}

ProgressView::ProgressView(std::optional<double> value, double total)
    : View(make(ProgressNode{value, total, std::nullopt, false, View(), View()})) {}
// The interval marks this form: the value is empty and the total is just 1, whereas the other
// constructor leaves the interval empty.
ProgressView::ProgressView(foundation::DateInterval timerInterval, bool countsDown, const View& label,
                           const View& currentValueLabel)
    : View(make(ProgressNode{std::nullopt, 1, timerInterval, countsDown, label, currentValueLabel})) {}

Gauge::Gauge(double value, ClosedRange bounds, const View& label, const View& currentValueLabel)
    : View(make(GaugeNode{value, bounds, label, currentValueLabel})) {}

Label::Label(const View& title, const View& icon) : View(make(LabelNode{title, icon})) {}
Label::Label(std::string title, std::string systemImage)
    : View(make(LabelNode{Text(std::move(title)), Image::systemName(std::move(systemImage))})) {}

Link::Link(foundation::URL destination, const View& label)
    : View(make(LinkNode{std::move(destination), label})) {}

// The function is stored, not called, because its GeometryProxy does not exist yet. Whatever it
// captures by reference must still be alive when it is called.
GeometryReader::GeometryReader(std::function<View(const GeometryProxy&)> content)
    : View(make(GeometryNode{std::move(content)})) {}

AccessoryWidgetBackground::AccessoryWidgetBackground() : View(make(AccessoryBackgroundNode{})) {}

} // namespace ui
