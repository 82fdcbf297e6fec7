#pragma once
// Measurers with fixed, easily computed metrics, for layout tests.
#include <map>
#include <optional>
#include <string>

#include "ui/Measure.h"

namespace ui {

// Every code point is `advance` × size wide (digits too, so digits are always tabular); ascent
// 0.8 × size, descent 0.2 × size. Graphemes are code points; a line may break after a space.
class FixedMetricsTextMeasurer : public TextMeasurer {
  public:
    explicit FixedMetricsTextMeasurer(double advance = 0.6) : advance_(advance) {}
    TextMetrics measure(std::string_view utf8, const FontSpec& font) const override;
    std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) const override;
    std::vector<std::size_t> lineBreaks(std::string_view utf8) const override;

    // How many times `measure` was called (to show that layout caches its measurements).
    std::size_t calls() const { return calls_; }

  protected:
    // The advance of one code point in units of the font size.
    virtual double advance(char32_t codePoint, const FontSpec& font) const;

  private:
    double advance_;
    mutable std::size_t calls_ = 0;
};

// Sizes by path: those set, else `fallback` (100 × 100 unless changed) for any non-empty path.
class FixedImageMeasurer : public ImageMeasurer {
  public:
    FixedImageMeasurer() = default;
    void set(const std::string& path, Size size) { sizes_[path] = size; }
    void setFallback(std::optional<Size> size) { fallback_ = size; }
    std::optional<Size> intrinsicSize(const std::string& path) const override;

  private:
    std::map<std::string, Size> sizes_;
    std::optional<Size> fallback_ = Size{100, 100};
};

} // namespace ui
