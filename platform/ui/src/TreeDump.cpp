/*
 * Turns a laid-out tree into one JSON string by appending to a single buffer. treeJSON writes the
 * outer object and hands the background and root to node(), which makes sure one value comes out
 * for each. From there elements() and element() call each other down the tree: the first flattens
 * clips, layers and backgrounds, the second writes an object and its children array.
 */
#include "ui/TreeDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

// Nothing here checks nesting: each caller opens and closes its own brackets and places its
// commas.
class Writer {
  public:
    std::string out;

    // JSON has no NaN or infinity, so those become null. to_chars writes the shortest text that
    // reads back as the same double, whatever the locale, and that fits in 32 characters.
    void number(double v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        if (v == 0) v = 0; // no "-0"
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    void string(std::string_view s) {
        out += '"';
        for (char ch : s) {
            // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the
            // `< 0x20` test; as unsigned values they are copied through unchanged.
            auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += ch;
            } else if (c == '\n') {
                out += "\\n";
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
        out += '"';
    }
    // The comma comes first, so this cannot write an object's first key; those are spelled out by
    // hand, as with "size" inside "font".
    void key(std::string_view k) {
        out += ',';
        string(k);
        out += ':';
    }
    void rect(Rect r) {
        out += '[';
        number(r.x);
        out += ',';
        number(r.y);
        out += ',';
        number(r.width);
        out += ',';
        number(r.height);
        out += ']';
    }

    // The elements that `n` stands for: itself, or for a drawing modifier the elements inside it.
    void elements(const LayoutNode& n, bool& first) {
        // `first` is passed by reference through the recursion, so elements lifted out of nested
        // modifiers still get commas as siblings in one array.
        auto sep = [&] {
            if (!first) out += ',';
            first = false;
        };
        switch (n.kind) {
        case LayoutNode::Kind::emptyView:
            return;
        case LayoutNode::Kind::clip:
        case LayoutNode::Kind::layer:
            for (const auto& c : n.children)
                elements(c, first);
            return;
        case LayoutNode::Kind::background:
            // children[0] is the backing and children[1] the content. They fold together only when
            // the content stands for exactly one element; with none or several, backing and
            // content are listed as siblings. A color behind a clipped text thus gives a text
            // object whose first child is the color.
            if (n.children.size() == 2 && countElements(n.children[1]) == 1) {
                // The backing view goes first among the children of the view it backs.
                const LayoutNode* content = &n.children[1];
                // Steps down through modifiers to the one element inside; the count of 1 checked
                // above ensures that there is one to reach.
                while (!content->isElement())
                    content = firstElementHolder(*content);
                sep();
                element(*content, &n.children[0]);
            } else {
                for (const auto& c : n.children)
                    elements(c, first);
            }
            return;
        default:
            sep();
            element(n, nullptr);
        }
    }

    void element(const LayoutNode& n, const LayoutNode* backing) {
        out += "{\"type\":";
        string(n.typeName());
        out += ",\"frame\":";
        rect(n.frame);
        // The overload for the active alternative adds its keys after "frame". A new alternative
        // in the layout data needs an overload here, or this does not compile.
        std::visit([&](const auto& d) { data(d); }, n.data);
        out += ",\"children\":[";
        bool first = true;
        if (backing) elements(*backing, first);
        for (const auto& c : n.children)
            elements(c, first);
        out += "]}";
    }

    void node(const LayoutNode& n) {
        std::size_t count = countElements(n);
        if (count == 1) {
            bool first = true;
            elements(n, first);
            return;
        }
        // Nothing or several elements at the top: an empty view, or a group of them.
        out += "{\"type\":";
        string(count == 0 ? "EmptyView" : "Group");
        out += ",\"frame\":";
        rect(n.frame);
        out += ",\"children\":[";
        bool first = true;
        elements(n, first);
        out += "]}";
    }

  private:
    // Counts the topmost elements only: it stops at an element without looking at its children.
    static std::size_t countElements(const LayoutNode& n) {
        if (n.kind == LayoutNode::Kind::emptyView) return 0;
        if (n.isElement()) return 1;
        std::size_t k = 0;
        for (const auto& c : n.children)
            k += countElements(c);
        return k;
    }
    // Returns the direct child that leads to an element, which may itself be a modifier, so the
    // caller repeats the step. The fallback needs a non-empty children list.
    static const LayoutNode* firstElementHolder(const LayoutNode& n) {
        for (const auto& c : n.children)
            if (countElements(c)) return &c;
        return &n.children.front();
    }

    void data(const std::monostate&) {}
    void data(const LayoutNode::TextData& t) {
        key("text");
        string(t.text);
        key("font");
        out += "{\"size\":";
        number(t.font.size);
        key("weight");
        string(name(t.font.weight));
        key("design");
        string(name(t.font.design));
        out += '}';
        // Left out at full size, so a missing "scale" means 1.
        if (t.scale != 1) {
            key("scale");
            number(t.scale);
        }
        key("color");
        string(hexColor(t.color));
        if (t.timer) {
            key("timer");
            out += "{\"from\":";
            number(t.timer->from.timeIntervalSince1970);
            key("to");
            number(t.timer->to.timeIntervalSince1970);
            key("countsDown");
            out += t.timer->countsDown ? "true" : "false";
            key("showsHours");
            out += t.timer->showsHours ? "true" : "false";
            out += '}';
        }
    }
    void data(const LayoutNode::ImageData& i) {
        key("name");
        string(i.name);
        key("system");
        out += i.system ? "true" : "false";
    }
    void data(const LayoutNode::ShapeData& s) {
        // Any other paint adds no key.
        if (const auto* c = std::get_if<Color>(&s.paint)) {
            key("color");
            string(hexColor(*c));
        }
    }
    void data(const LayoutNode::ProgressData& p) {
        key("value");
        // null marks progress without a known fraction, which a reader can tell apart from 0.
        if (p.fraction)
            number(*p.fraction);
        else
            out += "null";
    }
    void data(const LayoutNode::GaugeData& g) {
        key("value");
        number(g.fraction);
    }
    void data(const LayoutNode::LinkData& l) {
        key("url");
        string(l.url.absoluteString());
    }
    void data(const LayoutNode::LayerData&) {}
};

} // namespace

std::string hexColor(Color c) {
    auto byte = [](double v) {
        // Checked before the clamp, which would let NaN through to lround. Infinity also becomes 0
        // here, not 255.
        if (!std::isfinite(v)) v = 0;
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    char buf[16];
    // The order is red, green, blue, alpha, with two digits each. Components 1, 0.5, 0, 1 give
    // #ff8000ff, since 127.5 rounds up to 128.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.red), byte(c.green), byte(c.blue),
                  byte(c.alpha));
    return buf;
}

std::string treeJSON(const LayoutTree& tree, std::string_view family) {
    Writer w;
    w.out += "{\"family\":";
    w.string(family);
    w.out += ",\"size\":[";
    w.number(tree.size.width);
    w.out += ',';
    w.number(tree.size.height);
    w.out += ']';
    w.key("url");
    if (tree.widgetURL)
        w.string(tree.widgetURL->absoluteString());
    else
        w.out += "null";
    w.key("background");
    if (tree.containerBackground)
        w.node(*tree.containerBackground);
    else
        w.out += "null";
    w.key("root");
    w.node(tree.root);
    w.out += '}';
    // `out` is a member of a local, not a local itself, so without the move the whole string would
    // be copied.
    return std::move(w.out);
}

} // namespace ui
