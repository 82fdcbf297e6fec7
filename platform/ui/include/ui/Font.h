#pragma once
// The system font stand-in: a size, a weight and a design.
#include <string_view>

namespace ui {

struct Font {
    enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
    // `standard` is the framework's `.default`.
    enum class Design { standard, rounded };

    double size = 17;
    Weight weight = Weight::regular;
    Design design = Design::standard;

    static constexpr Font system(double size, Weight weight = Weight::regular, Design design = Design::standard) {
        return {size, weight, design};
    }
    static constexpr Font body() { return system(17); }

    friend constexpr bool operator==(const Font&, const Font&) = default;
};

// "ultraLight" … "black", "default" / "rounded": the names the tree dump uses.
std::string_view name(Font::Weight);
std::string_view name(Font::Design);
// The CSS/OpenType weight (100…900) that the text backend asks for.
int cssWeight(Font::Weight);

// A font as drawn: the view's font after scaling, with the digit setting.
struct FontSpec {
    Font font;
    bool monospacedDigit = false;
    friend constexpr bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace ui
