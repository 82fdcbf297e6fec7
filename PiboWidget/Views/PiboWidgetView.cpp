/*
 * Turns one widget entry into the view the host shows. The body reads the family from the
 * environment once, and the static functions then make the decisions from plain values: which
 * content, which background and which link. The private builders turn those decisions into views.
 * The content decision also guarantees that a record is present wherever a builder unwraps one, so
 * the two must change together.
 */
#include "PiboWidgetView.h"

#include <cmath>

#include "PiboLockCircularView.h"
#include "PiboLockInlineView.h"
#include "PiboLockRectangularView.h"
#include "PiboMediumView.h"
#include "PiboPalette.h"
#include "PiboPlaceholderView.h"
#include "PiboSmallView.h"

// The order of the tests matters. Lock screen families return before the record is looked at,
// because their views accept an absent one, while medium and small are reached only with a record.
// A medium widget without a record therefore gives the placeholder.
PiboWidgetView::Content PiboWidgetView::content(ui::WidgetFamily family, bool hasRecord) {
    if (family == ui::WidgetFamily::accessoryCircular) return Content::lockCircular;
    if (family == ui::WidgetFamily::accessoryRectangular) return Content::lockRectangular;
    if (family == ui::WidgetFamily::accessoryInline) return Content::lockInline;
    if (!hasRecord) return Content::placeholder;
    if (family == ui::WidgetFamily::systemMedium) return Content::medium;
    return Content::small;
}

std::optional<Instant> PiboWidgetView::linkNow(foundation::Date date) {
    const double s = date.timeIntervalSince1970;
    // -2^63 is exact in a double; 2^63 is the first value past the range.
    constexpr double lowest = -9223372036854775808.0;
    // The range is checked before the cast because converting an out-of-range double to an integer
    // is undefined behaviour. NaN and the infinities fail the first test. The upper bound is
    // exclusive: 2^63 itself is refused.
    if (!std::isfinite(s) || s < lowest || s >= -lowest) return std::nullopt;
    return static_cast<Instant>(s); // truncates toward zero
}

std::string PiboWidgetView::idleRewardLinkText(Instant now) {
    return "pibowidget://open?to=idle_reward&n=" + std::to_string(now);
}

std::optional<foundation::URL> PiboWidgetView::idleRewardLink(foundation::Date date) {
    std::optional<Instant> now = linkNow(date);
    if (!now) return std::nullopt;
    return foundation::URL::fromString(idleRewardLinkText(*now));
}

PiboWidgetView::Background PiboWidgetView::background(ui::WidgetFamily family) {
    if (family == ui::WidgetFamily::accessoryCircular) return Background::accessoryBackdrop;
    if (family == ui::WidgetFamily::accessoryRectangular || family == ui::WidgetFamily::accessoryInline)
        return Background::clear;
    return Background::widgetBackground;
}

ui::View PiboWidgetView::body() const {
    const ui::WidgetFamily drawn = family();
    return contentView(drawn)
        .widgetURL(idleRewardLink(entry.date))
        .containerBackground(ui::ContainerBackgroundPlacement::widget, ui::Alignment::center,
                             backgroundView(drawn));
}

ui::View PiboWidgetView::contentView(ui::WidgetFamily family) const {
    std::optional<PiboPayload> record;
    // Copies the payload, since this method is const and the entry keeps its own; the moves below
    // only empty the local copy.
    if (entry.payload) record = *entry.payload;
    switch (content(family, entry.payload != nullptr)) {
    case Content::lockCircular:
        return PiboLockCircularView(std::move(record), entry.date);
    case Content::lockRectangular:
        return PiboLockRectangularView(std::move(record), entry.date);
    case Content::lockInline:
        return PiboLockInlineView(std::move(record), entry.date);
    case Content::placeholder:
        return PiboPlaceholderView(placeholderIsMedium(family));
    case Content::medium:
        // Unwrapping is valid because content() returns medium or small only when hasRecord was
        // true, which here means a non-null payload.
        return PiboMediumView(std::move(*record), entry.date);
    case Content::small:
        return PiboSmallView(std::move(*record), entry.date);
    }
    // Every enumerator returns above, so this line only gives the function a value on the path the
    // compiler cannot rule out.
    return PiboPlaceholderView(false);
}

ui::View PiboWidgetView::backgroundView(ui::WidgetFamily family) {
    switch (background(family)) {
    case Background::accessoryBackdrop:
        return ui::AccessoryWidgetBackground();
    case Background::clear:
        return ui::Color::clear;
    case Background::widgetBackground:
        return PiboPalette::widgetBackground();
    }
    return PiboPalette::widgetBackground();
}
