/*
 * Draws the picture shown when there is no record, from the family flag and the localised texts
 * alone, so it needs neither a payload nor a date. The two text views are made once and then
 * placed in one of two arrangements, beside the heroine or beneath her. That arrangement is laid
 * over the scene and a dark veil.
 */
#include "PiboPlaceholderView.h"

#include "PiboImage.h"
#include "PiboL10n.h"
#include "PiboPalette.h"
#include "PiboSceneImage.h"

ui::View PiboPlaceholderView::body() const {
    using ui::Font;
    const PiboL10n::Texts texts = PiboL10n::current();
    // Both texts may shrink to 60 % before truncating, the name from 14 to 8.4 points, which
    // leaves room for longer translations.
    const ui::View name = ui::Text(texts.name)
                              .font(Font::system(14, Font::Weight::bold))
                              .foregroundStyle(ui::Color::white)
                              .lineLimit(1)
                              .minimumScaleFactor(0.6);
    const ui::View start = ui::Text(texts.start)
                               .font(Font::system(12, Font::Weight::semibold))
                               .foregroundStyle(PiboPalette::gold())
                               .lineLimit(1)
                               .minimumScaleFactor(0.6);
    const double side = pictureSide(isMedium);
    // The medium arrangement is a row whose last spacer pushes picture and texts to the leading
    // side; the small one is a centred column and needs no spacer. The side was chosen by the same
    // flag, so the two always match.
    const ui::View content = isMedium ? ui::HStack(ui::VerticalAlignment::center, 14,
                                                   {
                                                       PiboImage("pibo_widget_pibo").frame(side, side),
                                                       ui::VStack(ui::HorizontalAlignment::leading, 3, {name, start}),
                                                       ui::Spacer(0),
                                                   })
                                            .padding(ui::Edge::horizontal, 18)
                                      : ui::VStack(ui::HorizontalAlignment::center, 4,
                                                   {
                                                       PiboImage("pibo_widget_pibo").frame(side, side),
                                                       ui::VStack(ui::HorizontalAlignment::center, 3, {name, start}),
                                                   })
                                            .padding(10);
    // Order matters: the veil must lie over the scene but under the content, or it would dim the
    // texts too. It covers the whole picture evenly, unlike PiboShade, because the texts here
    // stand around the middle and not at the bottom.
    return ui::ZStack(ui::Alignment::center, {
                                                 PiboSceneImage(0),
                                                 ui::View(ui::Color::black.opacity(0.45)),
                                                 content,
                                             });
}
