/*
 * Draws a circular gauge whose ring and symbol both follow from the record and the entry's date.
 * body() truncates the date once and hands the same second to both, so the filled symbol and the
 * complete ring appear together.
 */
#include "PiboLockCircularView.h"

#include "PiboFill.h"
#include "PiboSymbols.h"

namespace {
__extension__ typedef __int128 Wide;
} // namespace

double PiboLockCircularView::fillFraction(const std::optional<PiboPayload>& payload, Instant now) {
    if (!payload) return 0;
    if (now >= payload->full) return 1;
    // Past both tests start < now < full holds, so the span is positive even if a record has its
    // ends reversed.
    if (now <= payload->start) return 0;
    Instant elapsed = 0, span = 0;
    // From 1000 to 5000, the instant 2000 gives 1000 / 4000 = 0.25.
    if (!__builtin_sub_overflow(now, payload->start, &elapsed) && !__builtin_sub_overflow(payload->full, payload->start, &span))
        return static_cast<double>(elapsed) / static_cast<double>(span);
    // Differences beyond 64 bits: exact in 128, then the same division of doubles.
    return static_cast<double>(Wide(now) - Wide(payload->start)) /
           static_cast<double>(Wide(payload->full) - Wide(payload->start));
}

std::string PiboLockCircularView::currentValueSymbol(const std::optional<PiboPayload>& payload, Instant now) {
    return payload && PiboFill::isFull(*payload, now) ? PiboSymbols::backpackFill : PiboSymbols::backpack;
}

ui::View PiboLockCircularView::body() const {
    using ui::Font;
    const Instant now = PiboFill::now(date);
    return ui::Gauge(fillFraction(payload, now), ui::ClosedRange{0.0, 1.0}, PiboSymbols::plainBackpack(),
                     ui::Image::systemName(currentValueSymbol(payload, now)).font(Font::system(20, Font::Weight::semibold)))
        .gaugeStyle(ui::GaugeStyle::accessoryCircularCapacity)
        .widgetAccentable(true);
}
