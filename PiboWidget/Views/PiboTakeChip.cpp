/*
 * Draws the call to take as dark text on a gold capsule, or nothing at all when the text is not to
 * be shown.
 */
#include "PiboTakeChip.h"

#include "PiboPalette.h"

std::optional<ui::View> PiboTakeChip::content() const {
    // Returning no view, not an empty text, matters because the paddings alone would still draw a
    // capsule 18 points wide.
    if (!isShown(text)) return std::nullopt;
    using ui::Font;
    return ui::Text(text)
        .font(Font::system(11, Font::Weight::bold))
        .foregroundStyle(PiboPalette::takeInk())
        .lineLimit(1)
        .fixedSize()
        .padding(ui::Edge::horizontal, 9)
        .padding(ui::Edge::vertical, 4)
        .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(PiboPalette::gold()));
}
