#pragma once
// The rectangular lock-screen accessory: a header row over the call to action, the full text with
// two amounts, or the remaining time with a live bar and the gold amount.
#include <optional>
#include <string>
#include <vector>

#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboLockRectangularView : ui::Modifiers<PiboLockRectangularView> {
    std::optional<PiboPayload> payload;
    foundation::Date date;

    PiboLockRectangularView(std::optional<PiboPayload> payload, foundation::Date date)
        : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    enum class State { noRecord, full, filling };
    static State state(const std::optional<PiboPayload>& payload, Instant now);
    // The record's title, even when empty; the localised name only without a record.
    static std::string headerTitle(const std::optional<PiboPayload>& payload);

private:
    ui::View header(const std::string& title) const;
    // The rows under the header, which stand in the column as its own children.
    std::vector<ui::View> fullRows(const PiboPayload& record, const PiboPoint& point) const;
    std::vector<ui::View> fillingRows(const PiboPayload& record, const PiboPoint& point) const;
};
