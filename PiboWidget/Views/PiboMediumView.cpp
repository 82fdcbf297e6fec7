/*
 * Lays out the medium widget from the size it is offered: a square picture, a column filling the
 * rest of the width and, when the record has research, a strip below both. body() takes the
 * decisions once and hands them through geometryContent to the column, so that its parts agree on
 * one now and one full state. The research row gets the record and the date and decides for
 * itself. The heights come from the static helpers, which have to be used together for the parts
 * to add up.
 */
#include "PiboMediumView.h"

#include <algorithm>
#include <optional>

#include "PiboFill.h"
#include "PiboGauge.h"
#include "PiboGoodsRow.h"
#include "PiboImage.h"
#include "PiboPalette.h"
#include "PiboResearchRow.h"
#include "PiboSceneImage.h"
#include "PiboShade.h"
#include "PiboTakeChip.h"

PiboMediumView::Decisions PiboMediumView::decide(const PiboPayload& payload, foundation::Date date) {
    // Everything that depends on time is derived from this one value, so the status line, the
    // gauge and the amounts cannot fall on different sides of the moment the record becomes full.
    const Instant now = PiboFill::now(date);
    const bool isFull = PiboFill::isFull(payload, now);
    PiboPoint point = payload.currentPoint(now);
    return {now, isFull, std::move(point), payload.hasResearch()};
}

double PiboMediumView::contentHeight(double offeredHeight, bool showsResearch) {
    // A frame cannot be negative; a widget shorter than the research row shows the row alone.
    return std::max(0.0, offeredHeight - researchHeight(showsResearch));
}

ui::View PiboMediumView::body() const {
    const Decisions d = decide(payload, date);
    // The closure holds copies of the view and the decisions because it may run after body() has
    // returned, when a captured `this` pointer could dangle.
    return ui::GeometryReader(
        [self = *this, d](const ui::GeometryProxy& proxy) { return self.geometryContent(proxy, d); });
}

ui::View PiboMediumView::geometryContent(const ui::GeometryProxy& proxy, const Decisions& d) const {
    const double side = contentHeight(proxy.size.height, d.showsResearch);
    // The stage is not among the decisions; taking it from d.now keeps the scene in step with
    // them.
    const int stage = PiboFill::stage(payload, d.now);
    // An empty optional stands for no child, so while filling there is neither a chip nor its top
    // padding in the stack.
    const std::optional<ui::View> takeChip =
        d.isFull ? std::optional<ui::View>(PiboTakeChip(payload.take).padding(ui::Edge::top, 2)) : std::nullopt;

    // Listed from back to front: scene, shade, then the heroine, whom the spacer pushes down to 8
    // points above the edge. The scene fills its space and can overhang the square, so the clip
    // has to follow the frame. When full, the chip takes its place under the heroine and lifts her
    // by its height.
    const ui::View pictureSquare =
        ui::ZStack(ui::Alignment::center,
                   {
                       PiboSceneImage(stage),
                       PiboShade(),
                       ui::VStack(ui::HorizontalAlignment::center, 0,
                                  {
                                      ui::Spacer(0),
                                      PiboImage("pibo_widget_pibo").frame(84, 84),
                                      takeChip,
                                  })
                           .padding(ui::Edge::bottom, 8),
                   })
            .frame(side, side, ui::Alignment::center)
            .clipped();

    // The height comes from the same helper that contentHeight subtracts, so picture and strip
    // together fill the offer: 134 + 24 = 158. Changing one without the other would leave a gap or
    // an overflow.
    const std::optional<ui::View> researchRow =
        d.showsResearch
            ? std::optional<ui::View>(PiboResearchRow(payload, date).frame(std::nullopt, researchHeight(true)))
            : std::nullopt;

    // The spacing is zero because the two heights already use up the offered height.
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          ui::HStack(ui::VerticalAlignment::center, 0, {pictureSquare, rightColumn(d)})
                              .frame(std::nullopt, side),
                          researchRow,
                      });
}

ui::View PiboMediumView::rightColumn(const Decisions& d) const {
    using ui::Font;
    // Only the chosen arm is evaluated, so countdownRow() runs just while filling, as its interval
    // from the date to `full` requires.
    const ui::View status = d.isFull ? ui::Text(payload.full_text)
                                           .font(Font::system(14, Font::Weight::bold))
                                           .foregroundStyle(PiboPalette::gold())
                                           .lineLimit(1)
                                           .minimumScaleFactor(0.6)
                                     : countdownRow();
    // The research row takes 24 points from this column, so the helpers tighten it: three gaps of
    // 2 and two paddings of 5 make 16 points, against 3 * 3 + 2 * 9 = 27 without the row.
    return ui::VStack(ui::HorizontalAlignment::leading, columnSpacing(d.showsResearch),
                      {
                          titleRow(d.now),
                          status,
                          PiboGauge(payload, d.isFull),
                          ui::VStack(ui::HorizontalAlignment::leading, 2,
                                     {
                                         PiboGoodsRow("pibo_widget_gold", d.point.gold),
                                         PiboGoodsRow("pibo_widget_exp", d.point.exp),
                                         PiboGoodsRow("pibo_widget_ruby", d.point.ruby),
                                     }),
                      })
        .padding(ui::Edge::horizontal, 12)
        .padding(ui::Edge::vertical, verticalPadding(d.showsResearch))
        .frame(ui::FrameBounds{
            .maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
}

ui::View PiboMediumView::titleRow(Instant now) const {
    using ui::Font;
    // The paddings come before the background so that the capsule surrounds the text with a
    // margin; in the other order it would hug the letters.
    const std::optional<ui::View> badge =
        showsBadge(payload, now)
            ? std::optional<ui::View>(
                  ui::Text(payload.badge)
                      .font(Font::system(9, Font::Weight::bold))
                      .foregroundStyle(PiboPalette::gold())
                      .lineLimit(1)
                      .minimumScaleFactor(0.7)
                      .padding(ui::Edge::horizontal, 5)
                      .padding(ui::Edge::vertical, 1)
                      .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(PiboPalette::gold().opacity(0.2))))
            : std::nullopt;
    // The spacer at the end absorbs the spare width and keeps title and badge together at the
    // leading side.
    return ui::HStack(ui::VerticalAlignment::center, 5,
                      {
                          ui::Text(payload.title)
                              .font(Font::system(12, Font::Weight::semibold))
                              .foregroundStyle(PiboPalette::secondaryText())
                              .lineLimit(1),
                          badge,
                          ui::Spacer(0),
                      });
}

ui::View PiboMediumView::countdownRow() const {
    using ui::Font;
    // Label and time differ in size, 11 against 20 points, and so are aligned on their baselines.
    // Digits of equal width keep the time from jittering as it ticks, and its layout priority
    // makes the label give way first.
    return ui::HStack(ui::VerticalAlignment::firstTextBaseline, 5,
                      {
                          ui::Text(payload.remain)
                              .font(Font::system(11))
                              .foregroundStyle(PiboPalette::secondaryText())
                              .lineLimit(1),
                          // From the entry's exact date; filling means the date lies before `full`.
                          ui::Text(PiboFill::countdown(date, payload.full), std::nullopt, true, true)
                              .font(Font::system(20, Font::Weight::bold))
                              .monospacedDigit()
                              .foregroundStyle(ui::Color::white)
                              .lineLimit(1)
                              .minimumScaleFactor(0.6)
                              .layoutPriority(1),
                      });
}
