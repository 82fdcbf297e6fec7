#pragma once
// Text through pango and fontconfig: the measurer that layout calls and the layouts that drawing
// shows. Both go through makeLayout(), so a text is drawn exactly as wide as it was measured.
#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Measure.h"

namespace ui::render {

struct GObjectUnref {
    void operator()(void* object) const noexcept;
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// The family list that `font` asks fontconfig for: the face of its design and weight first, then the
// fallbacks for the scripts that face lacks (CJK, Thai, symbols).
std::string familyList(const Font& font);

// The pango font description of `spec` (absolute size in points). The caller frees it.
PangoFontDescription* fontDescription(const FontSpec& spec);

// One unwrapped line of `utf8` in `spec`, on this thread's measuring context (no hinting, unrounded
// glyph positions, so widths scale exactly). Invalid UTF-8 is replaced by U+FFFD.
LayoutPtr makeLayout(std::string_view utf8, const FontSpec& spec);

// A layout for drawing on `cr`: the same fonts and attributes as makeLayout(), on this thread's
// drawing context, updated to the transformation of `cr`.
LayoutPtr makeLayout(std::string_view utf8, const FontSpec& spec, cairo_t* cr);

// The family name of the face that `spec` resolves to for Latin text.
std::string resolvedFamily(const FontSpec& spec);

// The line ascent and descent of the first face of `spec`, in points: the same for every text in
// that font, so that baselines of neighbouring texts line up.
struct LineMetrics {
    double ascent = 0;
    double descent = 0;
};
LineMetrics lineMetrics(const FontSpec& spec);

// The product's text measurer. Safe to use from several threads at once: each thread has its own
// pango font map and contexts.
class PangoTextMeasurer final : public TextMeasurer {
public:
    TextMetrics measure(std::string_view utf8, const FontSpec& font) const override;
    std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) const override;
    std::vector<std::size_t> lineBreaks(std::string_view utf8) const override;
};

} // namespace ui::render
