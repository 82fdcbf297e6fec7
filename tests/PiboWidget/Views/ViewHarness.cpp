/*
 * Gives the view tests a layout that does not depend on installed fonts, and ways to search the
 * result. Text is measured by a fixed rule and picture sizes are read from the SVG source;
 * layOut() feeds both to the layout engine inside an environment scope. The search functions
 * return pointers into the tree they are given, so that tree must outlive them.
 */
#include "ViewHarness.h"

#include <fstream>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace harness {

void useSourceResources() { foundation::Bundle::setMainResourcePath(PIBO_SOURCE_DIR "/PiboWidget/Resources"); }

namespace {
// Skips UTF-8 continuation bytes (10xxxxxx) and adds the end offset, so an "a" followed by a
// two-byte letter gives 0, 1, 3. Empty text gives just 0.
std::vector<std::size_t> codePointStarts(std::string_view s) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
    return out;
}
} // namespace

ui::TextMetrics FixedText::measure(std::string_view utf8, const ui::FontSpec& font) const {
    // One less than the offsets, as the last is the end. Three letters at size 10 measure 3 * 0.5
    // * 10 = 15 wide.
    const double n = double(codePointStarts(utf8).size() - 1);
    return {n * 0.5 * font.font.size, 0.8 * font.font.size, 0.2 * font.font.size};
}

std::vector<std::size_t> FixedText::graphemeBoundaries(std::string_view utf8) const { return codePointStarts(utf8); }

// A line may break only after a space, so the space stays on the earlier line.
std::vector<std::size_t> FixedText::lineBreaks(std::string_view utf8) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (utf8[i] == ' ') out.push_back(i + 1);
    return out;
}

std::optional<ui::Size> SvgSizes::intrinsicSize(const std::string& path) const {
    if (path.rfind("symbol:", 0) == 0) return ui::Size{24, 24};
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    const std::size_t root = s.find("<svg");
    if (root == std::string::npos) return std::nullopt;
    auto attribute = [&](const char* name) -> std::optional<double> {
        // The leading space keeps "width" from matching inside "stroke-width". The 3 below skips
        // that space, the equals sign and the quote; strtod then stops at the first character that
        // is not part of the number.
        const std::size_t at = s.find(std::string(" ") + name + "=\"", root);
        if (at == std::string::npos) return std::nullopt;
        return std::strtod(s.c_str() + at + std::strlen(name) + 3, nullptr);
    };
    const std::optional<double> w = attribute("width"), h = attribute("height");
    if (!w || !h) return std::nullopt;
    return ui::Size{*w, *h};
}

ui::Environment environment(ui::WidgetFamily family, double clock, int systemMajor) {
    ui::Environment env;
    env.widgetFamily = family;
    env.renderClock = foundation::Date(clock);
    env.systemVersion = {systemMajor, 0};
    env.displayScale = 3;
    return env;
}

ui::LayoutTree layOut(const std::function<ui::View()>& make, ui::Size size, const ui::Environment& env) {
    static const FixedText text;
    static const SvgSizes images;
    // Opened before make() runs, so views can read the environment while being built.
    ui::EnvironmentScope scope(env);
    return ui::layout(make(), size, env, text, images);
}

void walk(const Node& node, const std::function<void(const Node&)>& visit) {
    visit(node);
    for (const Node& child : node.children) walk(child, visit);
}

std::vector<const Node*> all(const Node& root, ui::LayoutNode::Kind kind) {
    std::vector<const Node*> out;
    walk(root, [&](const Node& n) {
        if (n.kind == kind) out.push_back(&n);
    });
    return out;
}

const Node* findText(const Node& root, const std::string& wanted) {
    const Node* found = nullptr;
    walk(root, [&](const Node& n) {
        // The walk visits parents first and does not stop early, so the null check keeps the first
        // match.
        if (!found && n.kind == Node::Kind::text && std::get<ui::LayoutNode::TextData>(n.data).text == wanted) found = &n;
    });
    return found;
}

const Node* findImage(const Node& root, const std::string& name) {
    const Node* found = nullptr;
    walk(root, [&](const Node& n) {
        if (!found && n.kind == Node::Kind::image && std::get<ui::LayoutNode::ImageData>(n.data).name == name) found = &n;
    });
    return found;
}

namespace {
void collect(const Node& node, std::vector<const Node*>& out) {
    // An element ends the descent, so nothing inside it is listed separately.
    if (node.isElement()) {
        out.push_back(&node);
        return;
    }
    if (node.kind == Node::Kind::background) {
        // Children: the background content, then the modified view.
        if (node.children.size() >= 2) collect(node.children.back(), out);
        return;
    }
    for (const Node& c : node.children) collect(c, out);
}
} // namespace

std::vector<const Node*> elementChildren(const Node& node) {
    std::vector<const Node*> out;
    for (const Node& c : node.children) collect(c, out);
    return out;
}

const ui::LayoutNode::TextData& text(const Node& node) { return std::get<ui::LayoutNode::TextData>(node.data); }

std::string imageName(const Node& node) { return std::get<ui::LayoutNode::ImageData>(node.data).name; }

} // namespace harness
