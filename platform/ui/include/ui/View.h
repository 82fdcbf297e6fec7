#pragma once
// Declarative views: cheap immutable values that describe a widget's picture. Elements are the
// classes below; modifiers are member functions that return a new view wrapping the old one.
// A custom view is a struct with `View body() const` that derives from `ui::Modifiers<Self>`.
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/URL.h"
#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"

namespace ui {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom, firstTextBaseline, lastTextBaseline };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;
    static const Alignment center, leading, trailing, top, bottom, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
    friend constexpr bool operator==(const Alignment&, const Alignment&) = default;
};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

enum class TextAlignment { leading, center, trailing };
enum class TruncationMode { head, tail, middle };
enum class ContentMode { fit, fill };
enum class RoundedCornerStyle { circular, continuous };
enum class HierarchicalShapeStyle { primary, secondary, tertiary, quaternary };
enum class WidgetAccentedRenderingMode { fullColor, accented, desaturated, accentedDesaturated };
enum class ContainerBackgroundPlacement { widget };
enum class GaugeStyle { automatic, accessoryCircularCapacity };
struct LinearProgressViewStyle {};

// What `.foregroundStyle` and `.fill` take: a colour or a hierarchical level of the current style.
struct ShapeStyle {
    enum class Kind { color, hierarchical } kind = Kind::color;
    Color color{};
    HierarchicalShapeStyle level = HierarchicalShapeStyle::primary;

    ShapeStyle(Color c) : kind(Kind::color), color(c) {}                          // NOLINT: implicit on purpose
    ShapeStyle(HierarchicalShapeStyle h) : kind(Kind::hierarchical), level(h) {} // NOLINT
};

// The bounds of a flexible frame; unset bounds pass the child's behaviour through.
struct FrameBounds {
    std::optional<double> minWidth = std::nullopt, idealWidth = std::nullopt, maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt, idealHeight = std::nullopt, maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
};

struct ClosedRange {
    double lowerBound = 0;
    double upperBound = 1;
};

struct GeometryProxy {
    Size size;
};

namespace detail {
struct Node;
}

class View;

// The modifiers, shared by `View` and by custom views.
template <class Self>
class Modifiers {
public:
    View font(Font font) const;
    View monospacedDigit() const;
    View foregroundStyle(ShapeStyle style) const;
    View lineLimit(std::optional<int> limit) const;
    View minimumScaleFactor(double factor) const;
    View truncationMode(TruncationMode mode) const;
    View multilineTextAlignment(TextAlignment alignment) const;
    View fixedSize() const;
    View fixedSize(bool horizontal, bool vertical) const;
    View frame(std::optional<double> width, std::optional<double> height, Alignment alignment = Alignment::center) const;
    View frame(FrameBounds bounds) const;
    View padding(double length = 16) const;
    View padding(Edge edges, std::optional<double> length = std::nullopt) const;
    View padding(EdgeInsets insets) const;
    View offset(double x, double y) const;
    View background(const View& content, Alignment alignment = Alignment::center) const;
    View background(Color style, Edge ignoresSafeAreaEdges = Edge::all) const;
    View clipped() const;
    View layoutPriority(double priority) const;
    View resizable() const;
    View aspectRatio(std::optional<double> ratio, ContentMode mode) const;
    View aspectRatio(ContentMode mode) const;
    View opacity(double amount) const;
    View tint(Color color) const;
    View progressViewStyle(LinearProgressViewStyle style) const;
    View gaugeStyle(GaugeStyle style) const;
    View widgetAccentable(bool accentable = true) const;
    View widgetAccentedRenderingMode(WidgetAccentedRenderingMode mode) const;
    View widgetURL(std::optional<foundation::URL> url) const;
    View containerBackground(ContainerBackgroundPlacement placement, Alignment alignment, const View& content) const;

private:
    View self() const;
};

// A handle to an immutable view node; copying it is cheap.
class View : public Modifiers<View> {
public:
    View(); // EmptyView
    explicit View(std::shared_ptr<const detail::Node> node) : node_(std::move(node)) {}

    // A colour fills the space it is offered.
    View(Color color); // NOLINT: implicit, as in the framework
    // An absent optional view takes no space and is skipped by stacks.
    // (A template, so that it never joins the overloads for a plain View argument.)
    template <class O>
        requires std::same_as<O, std::optional<View>>
    View(const O& view) : View(view ? *view : View()) {} // NOLINT

    // A custom view: its body, built now, in the current environment.
    template <class V>
        requires(!std::derived_from<V, View>) && requires(const V& v) {
            { v.body() } -> std::same_as<View>;
        }
    View(const V& custom) : View(View(custom.body())) {} // NOLINT

    const detail::Node& node() const { return *node_; }
    const std::shared_ptr<const detail::Node>& nodePointer() const { return node_; }

    // Modifier implementations; `Modifiers<Self>` forwards to these.
    View font_(Font font) const;
    View monospacedDigit_() const;
    View foregroundStyle_(ShapeStyle style) const;
    View lineLimit_(std::optional<int> limit) const;
    View minimumScaleFactor_(double factor) const;
    View truncationMode_(TruncationMode mode) const;
    View multilineTextAlignment_(TextAlignment alignment) const;
    View fixedSize_(bool horizontal, bool vertical) const;
    View frame_(std::optional<double> width, std::optional<double> height, Alignment alignment) const;
    View frame_(FrameBounds bounds) const;
    View padding_(EdgeInsets insets) const;
    View offset_(double x, double y) const;
    View background_(const View& content, Alignment alignment) const;
    View background_(Color style, Edge ignoresSafeAreaEdges) const;
    View clipped_() const;
    View layoutPriority_(double priority) const;
    View resizable_() const;
    View aspectRatio_(std::optional<double> ratio, ContentMode mode) const;
    View opacity_(double amount) const;
    View tint_(Color color) const;
    View progressViewStyle_(LinearProgressViewStyle style) const;
    View gaugeStyle_(GaugeStyle style) const;
    View widgetAccentable_(bool accentable) const;
    View widgetAccentedRenderingMode_(WidgetAccentedRenderingMode mode) const;
    View widgetURL_(std::optional<foundation::URL> url) const;
    View containerBackground_(ContainerBackgroundPlacement placement, Alignment alignment, const View& content) const;

private:
    std::shared_ptr<const detail::Node> node_;
};

// ---- Elements

class Text : public View {
public:
    explicit Text(std::string content);
    // The remaining (or elapsed) time of `timerInterval` at the render clock: m:ss under an hour,
    // h:mm:ss from an hour up, stopping at the interval's end (or at `pauseTime`).
    Text(foundation::DateInterval timerInterval, std::optional<foundation::Date> pauseTime = std::nullopt,
         bool countsDown = true, bool showsHours = true);
};

class Image : public View {
public:
    // A named picture of `bundle` (the main bundle when none is given).
    explicit Image(std::string name, const foundation::Bundle* bundle = nullptr);
    // A system symbol ("backpack", "backpack.fill"), sized by the font and drawn in the foreground style.
    static Image systemName(std::string name);

private:
    explicit Image(std::shared_ptr<const detail::Node> node) : View(std::move(node)) {}
};

class HStack : public View {
public:
    explicit HStack(std::vector<View> children);
    HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
};

class VStack : public View {
public:
    explicit VStack(std::vector<View> children);
    VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
};

class ZStack : public View {
public:
    explicit ZStack(std::vector<View> children);
    ZStack(Alignment alignment, std::vector<View> children);
};

class Spacer : public View {
public:
    explicit Spacer(std::optional<double> minLength = std::nullopt);
};

// Its children stand in the parent container as if they were the parent's own.
class Group : public View {
public:
    explicit Group(std::vector<View> children);
};

class EmptyView : public View {
public:
    EmptyView();
};

// Type erasure in the framework; here a marker that the tree dump shows.
class AnyView : public View {
public:
    explicit AnyView(const View& content);
};

class Capsule : public View {
public:
    explicit Capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);
    View fill(ShapeStyle style) const;

private:
    RoundedCornerStyle style_;
};

// Colours evenly spaced from `startPoint` to `endPoint` of the space the gradient fills.
class LinearGradient : public View {
public:
    LinearGradient(std::vector<Color> colors, UnitPoint startPoint, UnitPoint endPoint);
};

class ProgressView : public View {
public:
    // A determinate bar when `value` is set (0…total), an indeterminate one otherwise.
    explicit ProgressView(std::optional<double> value, double total = 1);
    // Fills (countsDown false) or empties (true) by the render clock over `timerInterval`.
    ProgressView(foundation::DateInterval timerInterval, bool countsDown = true, const View& label = EmptyView(),
                 const View& currentValueLabel = EmptyView());
};

class Gauge : public View {
public:
    Gauge(double value, ClosedRange bounds, const View& label, const View& currentValueLabel);
};

class Label : public View {
public:
    Label(const View& title, const View& icon);
    Label(std::string title, std::string systemImage);
};

class Link : public View {
public:
    Link(foundation::URL destination, const View& label);
};

class GeometryReader : public View {
public:
    explicit GeometryReader(std::function<View(const GeometryProxy&)> content);
};

// The standard backdrop of an accessory widget (a translucent disc or rounded rectangle).
class AccessoryWidgetBackground : public View {
public:
    AccessoryWidgetBackground();
};

// ---- Modifier forwarding for custom views and View itself

template <class Self>
View Modifiers<Self>::self() const {
    return View(static_cast<const Self&>(*this));
}
template <class Self>
View Modifiers<Self>::font(Font f) const { return self().font_(f); }
template <class Self>
View Modifiers<Self>::monospacedDigit() const { return self().monospacedDigit_(); }
template <class Self>
View Modifiers<Self>::foregroundStyle(ShapeStyle s) const { return self().foregroundStyle_(s); }
template <class Self>
View Modifiers<Self>::lineLimit(std::optional<int> n) const { return self().lineLimit_(n); }
template <class Self>
View Modifiers<Self>::minimumScaleFactor(double f) const { return self().minimumScaleFactor_(f); }
template <class Self>
View Modifiers<Self>::truncationMode(TruncationMode m) const { return self().truncationMode_(m); }
template <class Self>
View Modifiers<Self>::multilineTextAlignment(TextAlignment a) const { return self().multilineTextAlignment_(a); }
template <class Self>
View Modifiers<Self>::fixedSize() const { return self().fixedSize_(true, true); }
template <class Self>
View Modifiers<Self>::fixedSize(bool h, bool v) const { return self().fixedSize_(h, v); }
template <class Self>
View Modifiers<Self>::frame(std::optional<double> w, std::optional<double> h, Alignment a) const {
    return self().frame_(w, h, a);
}
template <class Self>
View Modifiers<Self>::frame(FrameBounds b) const { return self().frame_(b); }
template <class Self>
View Modifiers<Self>::padding(double length) const { return self().padding_(EdgeInsets{length, length, length, length}); }
template <class Self>
View Modifiers<Self>::padding(Edge edges, std::optional<double> length) const {
    double l = length.value_or(16);
    return self().padding_(EdgeInsets{contains(edges, Edge::top) ? l : 0, contains(edges, Edge::leading) ? l : 0,
                                      contains(edges, Edge::bottom) ? l : 0, contains(edges, Edge::trailing) ? l : 0});
}
template <class Self>
View Modifiers<Self>::padding(EdgeInsets i) const { return self().padding_(i); }
template <class Self>
View Modifiers<Self>::offset(double x, double y) const { return self().offset_(x, y); }
template <class Self>
View Modifiers<Self>::background(const View& c, Alignment a) const { return self().background_(c, a); }
template <class Self>
View Modifiers<Self>::background(Color s, Edge e) const { return self().background_(s, e); }
template <class Self>
View Modifiers<Self>::clipped() const { return self().clipped_(); }
template <class Self>
View Modifiers<Self>::layoutPriority(double p) const { return self().layoutPriority_(p); }
template <class Self>
View Modifiers<Self>::resizable() const { return self().resizable_(); }
template <class Self>
View Modifiers<Self>::aspectRatio(std::optional<double> r, ContentMode m) const { return self().aspectRatio_(r, m); }
template <class Self>
View Modifiers<Self>::aspectRatio(ContentMode m) const { return self().aspectRatio_(std::nullopt, m); }
template <class Self>
View Modifiers<Self>::opacity(double a) const { return self().opacity_(a); }
template <class Self>
View Modifiers<Self>::tint(Color c) const { return self().tint_(c); }
template <class Self>
View Modifiers<Self>::progressViewStyle(LinearProgressViewStyle s) const { return self().progressViewStyle_(s); }
template <class Self>
View Modifiers<Self>::gaugeStyle(GaugeStyle s) const { return self().gaugeStyle_(s); }
template <class Self>
View Modifiers<Self>::widgetAccentable(bool a) const { return self().widgetAccentable_(a); }
template <class Self>
View Modifiers<Self>::widgetAccentedRenderingMode(WidgetAccentedRenderingMode m) const {
    return self().widgetAccentedRenderingMode_(m);
}
template <class Self>
View Modifiers<Self>::widgetURL(std::optional<foundation::URL> u) const { return self().widgetURL_(std::move(u)); }
template <class Self>
View Modifiers<Self>::containerBackground(ContainerBackgroundPlacement p, Alignment a, const View& c) const {
    return self().containerBackground_(p, a, c);
}

} // namespace ui
