/*
 * Lays out a picture and one line of text side by side, adding no padding of its own.
 */
#include "PiboGoodsRow.h"

#include "PiboImage.h"

ui::View PiboGoodsRow::body() const {
    using ui::Font;
    // Long text shrinks to 12.5 × 0.7 = 8.75 points before it is cut off.
    return ui::HStack(ui::VerticalAlignment::center, 6,
                      {
                          PiboImage(icon).frame(15, 15),
                          ui::Text(text)
                              .font(Font::system(12.5, Font::Weight::semibold))
                              .monospacedDigit()
                              .foregroundStyle(ui::Color::white)
                              .lineLimit(1)
                              .minimumScaleFactor(0.7),
                      });
}
