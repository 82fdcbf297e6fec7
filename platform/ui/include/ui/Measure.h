#pragma once
// What layout needs to know about text and pictures, behind small interfaces: the product measures
// with pango and librsvg, layout tests with fixed metrics.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/Geometry.h"

namespace ui {

// One line of text, laid out without any width limit.
struct TextMetrics {
    double width = 0;   // advance width of the whole line
    double ascent = 0;  // baseline below the line's top
    double descent = 0; // line's bottom below the baseline
    double height() const { return ascent + descent; }
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Measures `utf8` as one line in `font` (no wrapping, no truncation).
    virtual TextMetrics measure(std::string_view utf8, const FontSpec& font) const = 0;
    // Byte offsets at which a grapheme cluster starts, ascending, from 0 up to and including
    // utf8.size(): where a text may be cut for truncation.
    virtual std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) const = 0;
    // Byte offsets at which a line may break (a word wrap opportunity), ascending.
    virtual std::vector<std::size_t> lineBreaks(std::string_view utf8) const = 0;
};

class ImageMeasurer {
public:
    virtual ~ImageMeasurer() = default;
    // The intrinsic size in points of the picture at `path`; nothing when it cannot be read.
    virtual std::optional<Size> intrinsicSize(const std::string& path) const = 0;
};

} // namespace ui
