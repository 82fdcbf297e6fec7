/*
 * Stacks the small widget from back to front: the scene for the current stage, the shade, then one
 * column with the amounts and the status. body() calls decide() once and hands its results to
 * column(), which passes the full flag on to status() and the gauge. That one flag also controls
 * the chip, so the three change together.
 */
#include "PiboSmallView.h"

#include <optional>

#include "PiboChip.h"
#include "PiboFill.h"
#include "PiboGauge.h"
#include "PiboImage.h"
#include "PiboPalette.h"
#include "PiboSceneImage.h"
#include "PiboShade.h"
#include "PiboTakeChip.h"

PiboSmallView::Decisions PiboSmallView::decide(const PiboPayload& payload, foundation::Date date) {
    const Instant now = PiboFill::now(date);
    PiboPoint point = payload.currentPoint(now);
    const int stage = PiboFill::stage(payload, now);
    return {now, std::move(point), stage, PiboFill::isFull(payload, now)};
}

ui::View PiboSmallView::body() const {
    const Decisions d = decide(payload, date);
    return ui::ZStack(ui::Alignment::center, {
                                                 PiboSceneImage(d.stage),
                                                 PiboShade(),
                                                 column(d.point, d.isFull),
                                             });
}

ui::View PiboSmallView::column(const PiboPoint& point, bool isFull) const {
    using ui::Spacer;
    // The offset shifts the drawing 2 points down without changing the layout.
    const std::optional<ui::View> takeChip =
        isFull ? std::optional<ui::View>(PiboTakeChip(payload.take).offset(0, 2)) : std::nullopt;
    // The vertical spacers share the free height, the lower one keeping at least 2 points, so the
    // gold chip stays at the top and status and gauge at the bottom. The take chip overlaps the
    // heroine's lower edge in a stack of its own, so its arrival does not push the rows apart as
    // an extra row would.
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          ui::HStack(ui::VerticalAlignment::center, 0,
                                     {
                                         PiboChip("pibo_widget_gold", point.gold),
                                         Spacer(0),
                                     }),
                          Spacer(0),
                          ui::ZStack(ui::Alignment::bottom,
                                     {
                                         PiboImage("pibo_widget_pibo").frame(74, 74),
                                         takeChip,
                                     }),
                          Spacer(2),
                          status(isFull),
                          PiboGauge(payload, isFull).padding(ui::Edge::top, 4),
                      })
        .padding(10);
}

ui::View PiboSmallView::status(bool isFull) const {
    using ui::Font;
    // The flag must come from the same date the countdown starts at: past this test the date has
    // to lie before `full`.
    if (isFull) {
        // The unbounded width with leading alignment holds the text at the left edge, since the
        // column would otherwise centre it; the countdown below does the same.
        return ui::Text(payload.full_text)
            .font(Font::system(13, Font::Weight::bold))
            .foregroundStyle(PiboPalette::gold())
            .lineLimit(1)
            .minimumScaleFactor(0.7)
            .frame(ui::FrameBounds{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
    }
    // Runs from the entry's exact date; filling means date < full, so the interval is well formed.
    return ui::Text(PiboFill::countdown(date, payload.full), std::nullopt, true, true)
        .font(Font::system(17, Font::Weight::bold))
        .monospacedDigit()
        .foregroundStyle(ui::Color::white)
        .lineLimit(1)
        .frame(ui::FrameBounds{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
}
