#pragma once
// Lays the views out on fixed metrics and walks the placed tree; renders through the cairo backend.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "ui/Layout.h"

namespace harness {

// Before any image is made: pictures resolve their files when the view is built.
void useSourceResources();

// Text: every code point 0.5 × size wide, ascent 0.8 × size, descent 0.2 × size.
class FixedText final : public ui::TextMeasurer {
public:
    ui::TextMetrics measure(std::string_view utf8, const ui::FontSpec& font) const override;
    std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) const override;
    std::vector<std::size_t> lineBreaks(std::string_view utf8) const override;
};

// Pictures: the width and height written in the SVG file's root element.
class SvgSizes final : public ui::ImageMeasurer {
public:
    std::optional<ui::Size> intrinsicSize(const std::string& path) const override;
};

ui::Environment environment(ui::WidgetFamily family, double clock, int systemMajor = 18);

// Builds the view inside the environment (bodies read it) and lays it out on fixed metrics.
ui::LayoutTree layOut(const std::function<ui::View()>& make, ui::Size size, const ui::Environment& env);

using Node = ui::LayoutNode;
// Depth first, the node itself included.
void walk(const Node& node, const std::function<void(const Node&)>& visit);
std::vector<const Node*> all(const Node& root, ui::LayoutNode::Kind kind);
const Node* findText(const Node& root, const std::string& text);
const Node* findImage(const Node& root, const std::string& name);
// The element children of `node`, looking through drawing modifiers (a background's own content
// excluded).
std::vector<const Node*> elementChildren(const Node& node);
const ui::LayoutNode::TextData& text(const Node& node);
std::string imageName(const Node& node);

} // namespace harness
