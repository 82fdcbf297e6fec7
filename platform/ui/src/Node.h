/*
 * Describes a view tree as plain data: a Node pairs one NodeKind alternative with an optional
 * child. Elements keep their nested views in their own fields, while a modifier holds its settings
 * and any extra view, with the view it changes in Node::child. Children are shared pointers to
 * const nodes, so several trees can hold the same subtree.
 */
#pragma once
// The immutable nodes behind `View` handles: one alternative per element and per modifier.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Environment.h"
#include "ui/View.h"

namespace ui::detail {

enum class Axis { horizontal, vertical };

// The displayed clock is clamped to the interval and stops at pauseTime once that has passed. For
// a 90 second interval read 30 seconds in, counting down gives 1:00 and counting up 0:30; a pause
// at 20 seconds holds the countdown at 1:10. Without hours, 3700 seconds read 61:40.
struct TimerSpec {
    foundation::DateInterval interval;
    std::optional<foundation::Date> pauseTime;
    bool countsDown = true;
    bool showsHours = true;
};

// ---- Elements

struct EmptyNode {};
struct TextNode {
    std::string content;
    // When set, text layout computes the shown text from this and the render clock, and does not
    // use content.
    std::optional<TimerSpec> timer;
};
struct ImageNode {
    std::string name;
    std::string path; // resolved at creation; empty when the bundle has no such picture
    bool system = false;
    bool resizable = false;
    std::optional<WidgetAccentedRenderingMode> accentedMode;
};
struct StackNode {
    Axis axis = Axis::horizontal;
    HorizontalAlignment horizontal = HorizontalAlignment::center; // VStack
    VerticalAlignment vertical = VerticalAlignment::center;       // HStack
    std::optional<double> spacing;
    std::vector<View> children;
};
struct ZStackNode {
    Alignment alignment;
    std::vector<View> children;
};
struct SpacerNode {
    std::optional<double> minLength;
};
struct GroupNode {
    std::vector<View> children;
};
struct AnyViewNode {
    View content;
};
struct ColorNode {
    Color color;
};
struct CapsuleNode {
    RoundedCornerStyle style = RoundedCornerStyle::circular;
    std::optional<ShapeStyle> fill;
};
struct GradientNode {
    std::vector<Color> colors;
    UnitPoint start, end;
};
struct ProgressNode {
    std::optional<double> value;
    double total = 1;
    std::optional<foundation::DateInterval> timer;
    bool countsDown = true;
    View label, currentValueLabel;
};
struct GaugeNode {
    double value = 0;
    ClosedRange bounds;
    View label, currentValueLabel;
};
struct LabelNode {
    View title, icon;
};
struct LinkNode {
    foundation::URL destination;
    View label;
};
struct GeometryNode {
    // Stored as a function because the subtree depends on a GeometryProxy and cannot be built
    // before one is passed in.
    std::function<View(const GeometryProxy&)> content;
};
struct AccessoryBackgroundNode {};

// ---- Modifiers that only change what the subtree inherits

struct StyleChange {
    enum class What {
        font,
        monospacedDigit,
        foreground,
        lineLimit,
        minimumScaleFactor,
        truncation,
        textAlignment,
        tint,
        progressStyle,
        gaugeStyle,
        accentable,
        accentedMode,
        resizable,
    } what;
    Font font{};
    ShapeStyle foreground = Color::white;
    std::optional<int> lineLimit;
    double number = 0;
    TruncationMode truncation = TruncationMode::tail;
    TextAlignment textAlignment = TextAlignment::leading;
    Color color{};
    GaugeStyle gaugeStyle = GaugeStyle::automatic;
    bool flag = false;
    WidgetAccentedRenderingMode accentedMode = WidgetAccentedRenderingMode::fullColor;
};

// ---- Modifiers that take part in layout or drawing (each wraps `child`)

struct FixedFrame {
    std::optional<double> width, height;
    Alignment alignment;
};
struct FlexFrame {
    FrameBounds bounds;
};
struct Padding {
    EdgeInsets insets;
};
struct Offset {
    double x = 0, y = 0;
};
struct Background {
    // The backing view; the view it goes behind is the node's child.
    View content;
    Alignment alignment;
};
struct Clip {};
struct Priority {
    double value = 0;
};
struct AspectRatio {
    std::optional<double> ratio;
    ContentMode mode = ContentMode::fit;
};
struct Opacity {
    double amount = 1;
};
struct FixedSize {
    bool horizontal = true, vertical = true;
};
struct WidgetURL {
    std::optional<foundation::URL> url;
};
struct ContainerBackground {
    Alignment alignment;
    View content;
};

using NodeKind =
    std::variant<EmptyNode, TextNode, ImageNode, StackNode, ZStackNode, SpacerNode, GroupNode, AnyViewNode,
                 ColorNode, CapsuleNode, GradientNode, ProgressNode, GaugeNode, LabelNode, LinkNode,
                 GeometryNode, AccessoryBackgroundNode, StyleChange, FixedFrame, FlexFrame, Padding, Offset,
                 Background, Clip, Priority, AspectRatio, Opacity, FixedSize, WidgetURL, ContainerBackground>;

struct Node {
    // EmptyNode is the variant's first alternative, so a default-made Node is an empty view.
    NodeKind kind;
    std::shared_ptr<const Node> child; // the modified view, for the modifier alternatives
};

} // namespace ui::detail
