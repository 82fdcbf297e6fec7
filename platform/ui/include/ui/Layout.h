#pragma once
// Stage two: views laid out into a tree of placed nodes (propose → choose → place), and stage three's
// entry, the flat display list drawn from that tree.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Date.h"
#include "foundation/URL.h"
#include "ui/DisplayList.h"
#include "ui/Environment.h"
#include "ui/Measure.h"
#include "ui/View.h"

namespace ui {

// What a parent offers a child along one axis:
// - unspecified: "what is your ideal size?" (fixedSize, a stack's own ideal size);
// - zero: "what is your minimum?";
// - infinite: "what is your maximum?";
// - finite: "this much is available".
class ProposedLength {
  public:
    enum class Mode { unspecified, zero, infinite, finite };

    constexpr ProposedLength() = default; // unspecified
    // Negative and NaN lengths offer nothing.
    constexpr ProposedLength(double length)
        : value_(length > 0 ? length : 0) {} // NOLINT: implicit on purpose
    static constexpr ProposedLength unspecified() { return {}; }
    static constexpr ProposedLength zero() { return ProposedLength(0.0); }
    static constexpr ProposedLength infinite() { return ProposedLength(infinity); }

    constexpr Mode mode() const {
        if (!value_) return Mode::unspecified;
        if (*value_ == 0) return Mode::zero;
        if (*value_ == infinity) return Mode::infinite;
        return Mode::finite;
    }
    constexpr bool isUnspecified() const { return !value_; }
    // The offered length; `fallback` when unspecified.
    constexpr double valueOr(double fallback) const { return value_ ? *value_ : fallback; }
    constexpr const std::optional<double>& value() const { return value_; }

    friend constexpr bool operator==(const ProposedLength&, const ProposedLength&) = default;

  private:
    std::optional<double> value_;
};

struct ProposedSize {
    ProposedLength width, height;
    static constexpr ProposedSize unspecified() { return {}; }
    static constexpr ProposedSize zero() { return {0.0, 0.0}; }
    static constexpr ProposedSize infinite() { return {infinity, infinity}; }
    static constexpr ProposedSize of(Size s) { return {s.width, s.height}; }
    friend constexpr bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

// One placed node. Elements carry their type name ("Text", "Image", "HStack", …); the modifiers that
// draw (background, clip, opacity) are nodes too, with an empty type name, and the tree dump leaves
// them out. Frames are absolute widget points, snapped to the display's pixel grid.
struct LayoutNode {
    enum class Kind {
        // elements
        text,
        image,
        hstack,
        vstack,
        zstack,
        spacer,
        color,
        capsule,
        linearGradient,
        progressView,
        gauge,
        label,
        link,
        geometryReader,
        anyView,
        accessoryWidgetBackground,
        emptyView,
        // drawing modifiers, not elements
        background, // children: the background content, then the modified view
        clip,       // clips its children to its frame
        layer,      // composites its children at an opacity
    };

    struct TextLine {
        std::string text;
        Point origin; // on the baseline, absolute
        double width = 0;
    };
    struct Timer {
        foundation::Date from, to;
        std::optional<foundation::Date> pauseTime;
        bool countsDown = true;
        bool showsHours = true;
    };
    struct TextData {
        std::string text;            // what is drawn, lines joined by "\n"
        std::vector<TextLine> lines; // fitted: scaled and truncated
        Font font;                   // the view's font
        FontSpec drawnFont;          // the font as drawn (after shrinking)
        double scale = 1;            // drawnFont.font.size / font.size
        Color color;
        std::optional<Timer> timer;
    };
    struct ImageData {
        std::string name;
        std::string path; // "" when missing, "symbol:<name>" for a system symbol
        bool system = false;
        Color tint = Color::white; // system symbols: the foreground style
    };
    struct ShapeData { // color, capsule, linearGradient, accessoryWidgetBackground
        Paint paint;   // a gradient's points are absolute
        enum class Shape { none, rect, capsule, ellipse } shape = Shape::rect;
    };
    struct ProgressData {
        std::optional<double> fraction; // 0…1 at the render clock; nothing when indeterminate
        Rect bar;                       // the track, absolute
        Color tint, track;
    };
    struct GaugeData {
        double fraction = 0; // 0…1
        Point center;
        double radius = 0, lineWidth = 0;
        Color tint, track;
    };
    struct LinkData {
        foundation::URL url;
    };
    struct LayerData {
        double opacity = 1;
    };
    using Data = std::variant<std::monostate, TextData, ImageData, ShapeData, ProgressData, GaugeData,
                              LinkData, LayerData>;

    Kind kind = Kind::emptyView;
    Rect frame;
    DrawGroup group = DrawGroup::standard;
    Data data;
    std::vector<LayoutNode> children;

    // "" for the drawing modifiers.
    const char* typeName() const;
    bool isElement() const { return kind < Kind::background; }
};

struct LayoutTree {
    Size size; // the widget's size
    Environment environment;
    std::optional<foundation::URL> widgetURL;      // the outermost `.widgetURL`
    std::optional<LayoutNode> containerBackground; // laid out at the widget's full size
    LayoutNode root;
};

// Lays `root` out in a widget of `size` (the proposal; the root is centred in it). Bodies built during
// layout (GeometryReader contents) see `env` as the current environment.
LayoutTree layout(const View& root, Size size, const Environment& env, const TextMeasurer& text,
                  const ImageMeasurer& images);

// The size `view` chooses for `proposal`, without placing it.
Size sizeThatFits(const View& view, ProposedSize proposal, const Environment& env, const TextMeasurer& text,
                  const ImageMeasurer& images);

// The tree as drawing operations, back to front: the container background first (flagged), then the root.
DisplayList draw(const LayoutTree& tree);

// What a timer text shows at `clock`: m:ss under an hour, h:mm:ss from an hour up (hours keep growing
// past 24), minutes past 60 without hours; a countdown stops at 0:00, counting up stops at the length.
std::string timerText(foundation::DateInterval interval, std::optional<foundation::Date> pauseTime,
                      bool countsDown, bool showsHours, foundation::Date clock);

} // namespace ui
