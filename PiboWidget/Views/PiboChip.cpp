/*
 * Lays out a picture and one line of text on a translucent black capsule, which is applied after
 * the padding and so covers it too.
 */
#include "PiboChip.h"

#include "PiboImage.h"

ui::View PiboChip::body() const {
    using ui::Font;
    // Long text shrinks to 12 × 0.7 = 8.4 points before it is cut off.
    return ui::HStack(ui::VerticalAlignment::center, 3,
                      {
                          PiboImage(icon).frame(14, 14),
                          ui::Text(text)
                              .font(Font::system(12, Font::Weight::semibold))
                              .monospacedDigit()
                              .foregroundStyle(ui::Color::white)
                              .lineLimit(1)
                              .minimumScaleFactor(0.7),
                      })
        .padding(ui::Edge::leading, 4)
        .padding(ui::Edge::trailing, 8)
        .padding(ui::Edge::vertical, 3)
        .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(ui::Color::black.opacity(0.55)));
}
