/*
 * Builds the rectangular accessory as one column: a header row, then rows chosen by whether a
 * record exists and whether it is full. body() reads now once and passes it on for the amounts and
 * the state, while the countdown and the bar work from dates and keep moving between entries. The
 * row builders return plain lists, which body() appends to the header so that all rows share the
 * column's spacing.
 */
#include "PiboLockRectangularView.h"

#include "PiboFill.h"
#include "PiboL10n.h"
#include "PiboLockReward.h"
#include "PiboSymbols.h"

PiboLockRectangularView::State PiboLockRectangularView::state(const std::optional<PiboPayload>& payload, Instant now) {
    // The missing record is ruled out first because isFull takes the record itself, not the
    // optional.
    if (!payload) return State::noRecord;
    return PiboFill::isFull(*payload, now) ? State::full : State::filling;
}

std::string PiboLockRectangularView::headerTitle(const std::optional<PiboPayload>& payload) {
    return payload ? payload->title : PiboL10n::current().name;
}

ui::View PiboLockRectangularView::body() const {
    using ui::Font;
    const Instant now = PiboFill::now(date);
    std::vector<ui::View> rows{header(headerTitle(payload))};
    if (payload) {
        const PiboPoint point = payload->currentPoint(now);
        // Inside this branch state() gives full or filling, never noRecord, so the second arm of
        // the choice means filling. That matters because fillingRows counts down to `full` and
        // needs a date before it.
        for (const ui::View& row :
             state(payload, now) == State::full ? fullRows(*payload, point) : fillingRows(*payload, point))
            rows.push_back(row);
    } else {
        // One row stands here in place of the two a record gives. The text may shrink to 60 %,
        // from 16 down to 9.6 points, before it is cut off.
        rows.push_back(ui::Text(PiboL10n::current().start)
                           .font(Font::system(16, Font::Weight::bold, Font::Design::rounded))
                           .lineLimit(1)
                           .minimumScaleFactor(0.6));
    }
    // The unbounded frame takes the whole accessory and holds the column at the leading edge;
    // without it the column would be only as wide as its widest row.
    return ui::VStack(ui::HorizontalAlignment::leading, 1, std::move(rows))
        .frame(ui::FrameBounds{
            .maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::leading});
}

ui::View PiboLockRectangularView::header(const std::string& title) const {
    using ui::Font;
    // The accentable mark puts symbol and title into the accent group, so a tinted rendering can
    // colour the header apart from the rows below.
    return ui::HStack(ui::VerticalAlignment::center, 4,
                      {
                          ui::Image::systemName(PiboSymbols::backpackFill).font(Font::system(12, Font::Weight::semibold)),
                          ui::Text(title).font(Font::system(13, Font::Weight::semibold)).lineLimit(1),
                      })
        .widgetAccentable(true);
}

std::vector<ui::View> PiboLockRectangularView::fullRows(const PiboPayload& record, const PiboPoint& point) const {
    using ui::Font;
    return {
        ui::Text(record.full_text)
            .font(Font::system(16, Font::Weight::bold, Font::Design::rounded))
            .lineLimit(1)
            .minimumScaleFactor(0.6),
        ui::HStack(ui::VerticalAlignment::center, 10,
                   {
                       PiboLockReward("pibo_widget_gold", point.gold),
                       PiboLockReward("pibo_widget_exp", point.exp),
                   }),
    };
}

std::vector<ui::View> PiboLockRectangularView::fillingRows(const PiboPayload& record, const PiboPoint& point) const {
    using ui::Font;
    // The countdown's layout priority gives it width before the label beside it, so in a tight row
    // the label is truncated first. The bar advances by itself from `start` to `full`: false makes
    // it grow instead of counting down, and the two empty views suppress its label and its time
    // text. The gold amount has priority over the bar, which takes the width left over.
    return {
        ui::HStack(ui::VerticalAlignment::firstTextBaseline, 4,
                   {
                       ui::Text(record.remain)
                           .font(Font::system(11, Font::Weight::medium))
                           .foregroundStyle(ui::HierarchicalShapeStyle::secondary)
                           .lineLimit(1),
                       // From the entry's exact date; filling means the date lies before `full`.
                       ui::Text(PiboFill::countdown(date, record.full), std::nullopt, true, true)
                           .font(Font::system(20, Font::Weight::bold, Font::Design::rounded))
                           .monospacedDigit()
                           .lineLimit(1)
                           .minimumScaleFactor(0.6)
                           .layoutPriority(1),
                   }),
        ui::HStack(ui::VerticalAlignment::center, 6,
                   {
                       ui::ProgressView(foundation::DateInterval{PiboFill::date(record.start), PiboFill::date(record.full)},
                                        false, ui::EmptyView(), ui::EmptyView())
                           .progressViewStyle(ui::LinearProgressViewStyle{}),
                       PiboLockReward("pibo_widget_gold", point.gold).layoutPriority(1),
                   }),
    };
}
