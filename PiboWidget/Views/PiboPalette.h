#pragma once
// The six colours the home-screen widgets share; each is made at its first read and kept.
#include "ui/Color.h"

struct PiboPalette {
    PiboPalette() = delete;

    static const ui::Color& widgetBackground();
    static const ui::Color& gold();
    static const ui::Color& progress();
    static const ui::Color& takeInk();
    static const ui::Color& secondaryText();
    static const ui::Color& researchBar();

    // An opaque sRGB colour from its components (0…1), stored into `into`.
    static void srgb(double red, double green, double blue, ui::Color& into);
};
