#include "ui/render/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace ui::render {

void GObjectUnref::operator()(void* object) const noexcept {
    if (object) g_object_unref(object);
}

namespace {

// Hinting would round advances to whole device pixels, so a text measured in points would not be
// the same width when drawn at 3×; outlines are drawn unhinted and positions kept fractional.
void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    // Fixed, so that line breaking and fallback do not depend on the user's locale.
    pango_context_set_language(context, pango_language_from_string("en"));
}

using MetricsKey = std::tuple<int, int, double>;

// A pango font map is not safe to share between threads; each thread keeps its own, with one
// context for measuring (identity transformation) and one that drawing updates to its surface.
struct ThreadFonts {
    PangoFontMap* map = nullptr;
    PangoContext* measuring = nullptr;
    PangoContext* drawing = nullptr;
    std::map<MetricsKey, LineMetrics> metrics;
    std::map<MetricsKey, int> digitCells;

    ThreadFonts() {
        map = pango_cairo_font_map_new();
        measuring = pango_font_map_create_context(map);
        drawing = pango_font_map_create_context(map);
        configure(measuring);
        configure(drawing);
    }
    ~ThreadFonts() {
        g_object_unref(drawing);
        g_object_unref(measuring);
        g_object_unref(map);
    }
    ThreadFonts(const ThreadFonts&) = delete;
    ThreadFonts& operator=(const ThreadFonts&) = delete;
};

ThreadFonts& threadFonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

// Fallbacks after the design's own face, in order: Thai, CJK (one face covers Hangul, kana and both
// Chinese scripts), then symbols such as check marks.
constexpr const char* fallbacks = "Noto Sans Thai,Noto Sans CJK SC,Noto Sans,Noto Sans Symbols2,Noto Sans Symbols";

// The rounded face ships its light and medium weights as families of their own.
const char* roundedFamily(Font::Weight weight) {
    switch (weight) {
    case Font::Weight::ultraLight:
    case Font::Weight::thin:
    case Font::Weight::light: return "Quicksand Light";
    case Font::Weight::medium: return "Quicksand Medium";
    case Font::Weight::regular:
    case Font::Weight::semibold:
    case Font::Weight::bold:
    case Font::Weight::heavy:
    case Font::Weight::black: break;
    }
    return "Quicksand";
}

MetricsKey keyOf(const FontSpec& spec) { return {int(spec.font.design), int(spec.font.weight), spec.font.size}; }

LayoutPtr shapedLayout(PangoContext* context, std::string_view utf8, const FontSpec& spec) {
    LayoutPtr layout(pango_layout_new(context));
    PangoFontDescription* description = fontDescription(spec);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    if (spec.monospacedDigit) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_features_new("tnum"));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    const auto length = static_cast<gssize>(utf8.size());
    if (g_utf8_validate(utf8.data(), length, nullptr)) {
        pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    } else {
        gchar* valid = g_utf8_make_valid(utf8.data(), length);
        pango_layout_set_text(layout.get(), valid, -1);
        g_free(valid);
    }
    return layout;
}

template <typename Visit>
void forEachDigitGlyph(PangoLayout* layout, Visit&& visit) {
    const char* text = pango_layout_get_text(layout);
    PangoLayoutLine* line = pango_layout_get_line(layout, 0);
    if (!line) return;
    for (GSList* runs = line->runs; runs; runs = runs->next) {
        auto* run = static_cast<PangoGlyphItem*>(runs->data);
        PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const int cluster = glyphs->log_clusters[i];
            // A digit that shaped to a glyph of its own.
            const bool alone = (i == 0 || glyphs->log_clusters[i - 1] != cluster) &&
                               (i + 1 == glyphs->num_glyphs || glyphs->log_clusters[i + 1] != cluster);
            const char c = text[run->item->offset + cluster];
            if (alone && c >= '0' && c <= '9') visit(glyphs->glyphs[i]);
        }
    }
}

// The widest digit of the face, with its tabular figures where it has them.
int digitCell(PangoContext* context, const FontSpec& spec, std::map<MetricsKey, int>& cells) {
    const MetricsKey key = keyOf(spec);
    if (auto found = cells.find(key); found != cells.end()) return found->second;
    LayoutPtr digits = shapedLayout(context, "0123456789", spec);
    int widest = 0;
    forEachDigitGlyph(digits.get(), [&](const PangoGlyphInfo& glyph) { widest = std::max(widest, glyph.geometry.width); });
    cells.emplace(key, widest);
    return widest;
}

LayoutPtr layoutOn(PangoContext* context, std::string_view utf8, const FontSpec& spec) {
    LayoutPtr layout = shapedLayout(context, utf8, spec);
    if (spec.monospacedDigit) {
        // `tnum` alone is not enough: some faces have no tabular figures (the rounded one), and some
        // tabular sets are off by a few units in some weights. Every digit gets the face's widest
        // digit cell, centred in it.
        const int cell = digitCell(context, spec, threadFonts().digitCells);
        forEachDigitGlyph(layout.get(), [&](PangoGlyphInfo& glyph) {
            glyph.geometry.x_offset += (cell - glyph.geometry.width) / 2;
            glyph.geometry.width = cell;
        });
    }
    return layout;
}

// The advance of the whole line, from the glyphs themselves (the digit cells above included).
double lineWidth(PangoLayout* layout) {
    PangoLayoutLine* line = pango_layout_get_line(layout, 0);
    if (!line) return 0;
    long long width = 0;
    for (GSList* runs = line->runs; runs; runs = runs->next) {
        PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(runs->data)->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i) width += glyphs->glyphs[i].geometry.width;
    }
    return double(width) / PANGO_SCALE;
}

} // namespace

std::string familyList(const Font& font) {
    // The rounded face lacks some Latin letters (Vietnamese); the standard face stands in for them.
    std::string families = font.design == Font::Design::rounded ? std::string(roundedFamily(font.weight)) + ",Inter" : "Inter";
    families += ',';
    families += fallbacks;
    return families;
}

PangoFontDescription* fontDescription(const FontSpec& spec) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familyList(spec.font).c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(cssWeight(spec.font.weight)));
    pango_font_description_set_style(description, PANGO_STYLE_NORMAL);
    const double size = spec.font.size > 0 ? spec.font.size : 0;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

LayoutPtr makeLayout(std::string_view utf8, const FontSpec& spec) {
    return layoutOn(threadFonts().measuring, utf8, spec);
}

LayoutPtr makeLayout(std::string_view utf8, const FontSpec& spec, cairo_t* cr) {
    PangoContext* context = threadFonts().drawing;
    pango_cairo_update_context(cr, context);
    return layoutOn(context, utf8, spec);
}

std::string resolvedFamily(const FontSpec& spec) {
    PangoFontDescription* description = fontDescription(spec);
    PangoFont* font = pango_context_load_font(threadFonts().measuring, description);
    pango_font_description_free(description);
    if (!font) return {};
    PangoFontDescription* resolved = pango_font_describe(font);
    std::string family = pango_font_description_get_family(resolved) ? pango_font_description_get_family(resolved) : "";
    pango_font_description_free(resolved);
    g_object_unref(font);
    return family;
}

LineMetrics lineMetrics(const FontSpec& spec) {
    ThreadFonts& fonts = threadFonts();
    const MetricsKey key = keyOf(spec);
    if (auto found = fonts.metrics.find(key); found != fonts.metrics.end()) return found->second;
    LineMetrics line;
    PangoFontDescription* description = fontDescription(spec);
    if (PangoFont* font = pango_context_load_font(fonts.measuring, description)) {
        PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
        line.ascent = double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
        line.descent = double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
        pango_font_metrics_unref(metrics);
        g_object_unref(font);
    }
    pango_font_description_free(description);
    fonts.metrics.emplace(key, line);
    return line;
}

TextMetrics PangoTextMeasurer::measure(std::string_view utf8, const FontSpec& font) const {
    TextMetrics result;
    const LineMetrics line = lineMetrics(font);
    result.ascent = line.ascent;
    result.descent = line.descent;
    if (utf8.empty()) return result;
    LayoutPtr layout = makeLayout(utf8, font);
    result.width = lineWidth(layout.get());
    return result;
}

namespace {

// Log attributes per character of valid UTF-8, with the byte offset at which each position starts.
template <typename Predicate>
std::vector<std::size_t> positions(std::string_view utf8, Predicate&& keep) {
    std::vector<std::size_t> offsets;
    const auto length = static_cast<gssize>(utf8.size());
    if (!g_utf8_validate(utf8.data(), length, nullptr)) {
        // Nothing sensible to cut by: every byte is a position.
        for (std::size_t i = 0; i <= utf8.size(); ++i) offsets.push_back(i);
        return offsets;
    }
    const glong characters = g_utf8_strlen(utf8.data(), length);
    std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1, pango_language_from_string("en"),
                        attributes.data(), static_cast<int>(attributes.size()));
    const char* p = utf8.data();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const auto offset = static_cast<std::size_t>(p - utf8.data());
        if (keep(attributes[i], offset)) offsets.push_back(offset);
        if (i + 1 < attributes.size()) p = g_utf8_next_char(p);
    }
    return offsets;
}

} // namespace

std::vector<std::size_t> PangoTextMeasurer::graphemeBoundaries(std::string_view utf8) const {
    return positions(utf8, [&](const PangoLogAttr& a, std::size_t offset) {
        return a.is_cursor_position || offset == 0 || offset == utf8.size();
    });
}

std::vector<std::size_t> PangoTextMeasurer::lineBreaks(std::string_view utf8) const {
    return positions(utf8, [&](const PangoLogAttr& a, std::size_t offset) {
        return a.is_line_break && offset > 0 && offset < utf8.size();
    });
}

} // namespace ui::render
