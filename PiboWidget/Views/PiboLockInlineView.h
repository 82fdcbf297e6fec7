#pragma once
// The inline lock-screen accessory: one line with the backpack symbol.
#include <optional>

#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboLockInlineView : ui::Modifiers<PiboLockInlineView> {
    std::optional<PiboPayload> payload;
    foundation::Date date;

    PiboLockInlineView(std::optional<PiboPayload> payload, foundation::Date date)
        : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    enum class State { filling, full, noRecord };
    // Tested in the order filling, full, no record.
    static State state(const std::optional<PiboPayload>& payload, Instant now);
};
