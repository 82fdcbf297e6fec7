#include "PiboLockReward.h"

ui::View PiboLockReward::body() const {
    using ui::Font;
    // Drawn directly, without an accented rendering mode: the lock screen shows it in its own style.
    return ui::HStack(ui::VerticalAlignment::center, 3,
                      {
                          ui::Image(icon).resizable().aspectRatio(ui::ContentMode::fit).frame(12, 12),
                          ui::Text(text)
                              .font(Font::system(12, Font::Weight::semibold, Font::Design::rounded))
                              .monospacedDigit()
                              .lineLimit(1),
                      });
}
