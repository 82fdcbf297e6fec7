#pragma once
// The circular lock-screen accessory: a capacity ring of the fill fraction around the backpack.
#include <optional>
#include <string>

#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboLockCircularView : ui::Modifiers<PiboLockCircularView> {
    std::optional<PiboPayload> payload;
    foundation::Date date;

    PiboLockCircularView(std::optional<PiboPayload> payload, foundation::Date date)
        : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    // 0 without a record, 1 from `full` on, 0 up to `start`, else the elapsed share; divides only
    // when start < now < full.
    static double fillFraction(const std::optional<PiboPayload>& payload, Instant now);
    // "backpack.fill" once full, else "backpack".
    static std::string currentValueSymbol(const std::optional<PiboPayload>& payload, Instant now);
};
