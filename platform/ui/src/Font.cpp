/*
 * Turns font weights and designs into text names and numeric CSS weights, by plain lookups without
 * state.
 */
#include "ui/Font.h"

namespace ui {

std::string_view name(Font::Weight weight) {
    switch (weight) {
    case Font::Weight::ultraLight:
        return "ultraLight";
    case Font::Weight::thin:
        return "thin";
    case Font::Weight::light:
        return "light";
    case Font::Weight::regular:
        return "regular";
    case Font::Weight::medium:
        return "medium";
    case Font::Weight::semibold:
        return "semibold";
    case Font::Weight::bold:
        return "bold";
    case Font::Weight::heavy:
        return "heavy";
    case Font::Weight::black:
        return "black";
    }
    return "regular";
}

std::string_view name(Font::Design design) {
    // Each design other than rounded is reported as "default".
    return design == Font::Design::rounded ? "rounded" : "default";
}

// The weights rise in steps of 100 from ultraLight at 100 to black at 900, with regular at 400.
int cssWeight(Font::Weight weight) {
    switch (weight) {
    case Font::Weight::ultraLight:
        return 100;
    case Font::Weight::thin:
        return 200;
    case Font::Weight::light:
        return 300;
    case Font::Weight::regular:
        return 400;
    case Font::Weight::medium:
        return 500;
    case Font::Weight::semibold:
        return 600;
    case Font::Weight::bold:
        return 700;
    case Font::Weight::heavy:
        return 800;
    case Font::Weight::black:
        return 900;
    }
    // Reached only by a value outside the enumeration, which counts as regular, as it does in
    // name().
    return 400;
}

} // namespace ui
