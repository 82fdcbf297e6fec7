/*
 * Hands out the shared colours as references to function-local statics, so callers may keep a
 * reference while the program runs and later calls build nothing. The opaque colours pass through
 * makeSRGB and srgb; the secondary text colour is derived from white instead.
 */
#include "PiboPalette.h"

namespace {

// A function-local static: built once, safely when first reads race.
ui::Color makeSRGB(double red, double green, double blue) {
    ui::Color color;
    PiboPalette::srgb(red, green, blue, color);
    return color;
}

} // namespace

void PiboPalette::srgb(double red, double green, double blue, ui::Color& into) {
    // The components are passed on as given, with no clamping here; the alpha is fixed at 1.
    into = ui::Color::sRGB(red, green, blue, 1);
}

const ui::Color& PiboPalette::widgetBackground() {
    static const ui::Color color = makeSRGB(0.10, 0.13, 0.14);
    return color;
}

const ui::Color& PiboPalette::gold() {
    static const ui::Color color = makeSRGB(1.00, 0.81, 0.29);
    return color;
}

const ui::Color& PiboPalette::progress() {
    static const ui::Color color = makeSRGB(0.31, 0.79, 0.73);
    return color;
}

const ui::Color& PiboPalette::takeInk() {
    static const ui::Color color = makeSRGB(0.17, 0.11, 0.00);
    return color;
}

const ui::Color& PiboPalette::secondaryText() {
    // This one is translucent: a quarter of what lies behind shows through, so its look depends on
    // the background.
    static const ui::Color color = ui::Color::white.opacity(0.75);
    return color;
}

const ui::Color& PiboPalette::researchBar() {
    static const ui::Color color = makeSRGB(0.08, 0.10, 0.11);
    return color;
}
