#pragma once
// Colours in the sRGB space with straight (not premultiplied) alpha.
namespace ui {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    static constexpr Color sRGB(double r, double g, double b, double opacity = 1) { return {r, g, b, opacity}; }
    // The colour with its alpha multiplied by `amount`.
    constexpr Color opacity(double amount) const { return {red, green, blue, alpha * amount}; }

    static const Color white, black, clear;
    friend constexpr bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

} // namespace ui
