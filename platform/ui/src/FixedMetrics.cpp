/*
 * Measures text and images by fixed rules instead of real fonts and files, so that layouts come
 * out the same everywhere.
 */
#include "ui/FixedMetrics.h"

namespace ui {

namespace {
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
} // namespace

double FixedMetricsTextMeasurer::advance(char32_t, const FontSpec&) const {
    return advance_;
}

TextMetrics FixedMetricsTextMeasurer::measure(std::string_view utf8, const FontSpec& font) const {
    ++calls_;
    double size = font.font.size;
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is read as single bytes, each counted as
        // U+FFFD.
        if (i + len > utf8.size()) len = 1;
        // Keeps the payload bits of the lead byte: for a length of 3 the mask is 0x0F, so 0xE2
        // gives 2.
        char32_t cp = len == 1 ? (c < 0x80 ? c : 0xFFFD) : char32_t(c & (0x7F >> len));
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        width += advance(cp, font) * size;
        i += len;
    }
    return {width, 0.8 * size, 0.2 * size};
}

std::vector<std::size_t> FixedMetricsTextMeasurer::graphemeBoundaries(std::string_view utf8) const {
    std::vector<std::size_t> out;
    // Treats each code point as a grapheme; the text's end is added as the last boundary.
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(utf8[i]))) out.push_back(i);
    out.push_back(utf8.size());
    return out;
}

std::vector<std::size_t> FixedMetricsTextMeasurer::lineBreaks(std::string_view utf8) const {
    std::vector<std::size_t> out;
    // A break falls after a whole run of spaces: "a  b" gives 3, the index of "b".
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
        if (utf8[i] == ' ' && utf8[i + 1] != ' ') out.push_back(i + 1);
    return out;
}

std::optional<Size> FixedImageMeasurer::intrinsicSize(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    auto it = sizes_.find(path);
    if (it != sizes_.end()) return it->second;
    return fallback_;
}

} // namespace ui
