#pragma once
// The layout engine's own nodes: a view tree resolved against the inherited style, with a size cache
// per node so that the many proposals of one pass measure each text only once.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Node.h"
#include "ui/Layout.h"

namespace ui::detail {

struct Measured {
    Size size;
    std::optional<double> firstBaseline, lastBaseline; // from the node's top
};

// What a subtree inherits from the modifiers around it.
struct Style {
    Font font = Font::body();
    bool monospacedDigit = false;
    Color foreground = Color::white; // the primary foreground; hierarchical levels derive from it
    HierarchicalShapeStyle level = HierarchicalShapeStyle::primary;
    std::optional<int> lineLimit;
    double minimumScaleFactor = 1;
    TruncationMode truncation = TruncationMode::tail;
    TextAlignment textAlignment = TextAlignment::leading;
    std::optional<Color> tint;
    GaugeStyle gaugeStyle = GaugeStyle::automatic;
    bool accentable = false;
    std::optional<WidgetAccentedRenderingMode> imageAccentedMode;
    bool resizable = false;

    Color resolve(const ShapeStyle& style) const;
    Color foregroundColor() const;
    FontSpec fontSpec(double scale = 1) const;
    DrawGroup group() const { return accentable ? DrawGroup::accent : DrawGroup::standard; }
};

// The alpha of a hierarchical level relative to the primary foreground.
double hierarchicalAlpha(HierarchicalShapeStyle level);

class LNode;
using LNodePtr = std::unique_ptr<LNode>;

struct ContainerBackgroundRequest {
    Alignment alignment;
    View content;
    Style style;
};

// One layout pass: the measurers with their caches, and what the tree declares for the whole widget.
class Context {
  public:
    Context(const Environment& env, const TextMeasurer& text, const ImageMeasurer& images)
        : env(env), text(text), images(images) {}

    const Environment& env;
    const TextMeasurer& text;
    const ImageMeasurer& images;

    std::optional<foundation::URL> widgetURL;
    std::optional<ContainerBackgroundRequest> containerBackground;

    const TextMetrics& measure(std::string_view utf8, const FontSpec& font);
    std::optional<Size> intrinsicSize(const std::string& path);

    // Builds the engine nodes of `view`: none for an empty or absent view, several for a group.
    // `stackAxis` is the axis of the stack whose direct children these are.
    void build(const View& view, const Style& style, std::optional<Axis> stackAxis,
               std::vector<LNodePtr>& out);
    // One node: nothing gives an empty node, several are put in an implicit stack.
    LNodePtr buildOne(const View& view, const Style& style, bool zstack = false,
                      Alignment alignment = Alignment::center);

  private:
    std::unordered_map<std::string, TextMetrics> textCache_;
    std::unordered_map<std::string, std::optional<Size>> imageCache_;
    std::string key_;
};

class LNode {
  public:
    explicit LNode(Context& ctx) : ctx_(ctx) {}
    virtual ~LNode() = default;
    LNode(const LNode&) = delete;
    LNode& operator=(const LNode&) = delete;

    double priority = 0;
    // Spacers give way to their siblings in a stack (see the stack's distribution).
    virtual bool isSpacer() const { return false; }

    // The size the node chooses for `proposal`; pure, cached.
    const Measured& measure(ProposedSize proposal);
    // The placed node for `proposal`, its frame in the node's own box (origin 0,0 unless the node is
    // shifted by a modifier); children relative to their parent's frame origin.
    virtual LayoutNode place(ProposedSize proposal) = 0;

  protected:
    virtual Measured compute(ProposedSize proposal) = 0;
    Context& ctx_;

  private:
    std::deque<std::pair<ProposedSize, Measured>> cache_; // stable references
};

LNodePtr makeText(Context& ctx, const TextNode& node, const Style& style);

} // namespace ui::detail
