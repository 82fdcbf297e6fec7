#pragma once
// The small home-screen widget: the scene, the gold chip, the heroine, the status and the gauge.
#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboSmallView : ui::Modifiers<PiboSmallView> {
    PiboPayload payload;
    foundation::Date date;

    PiboSmallView(PiboPayload payload, foundation::Date date) : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    // Worked out once per body, in this order, so that every part uses the same now.
    struct Decisions {
        Instant now;
        PiboPoint point;
        int stage;
        bool isFull;
    };
    static Decisions decide(const PiboPayload& payload, foundation::Date date);

private:
    ui::View column(const PiboPoint& point, bool isFull) const;
    ui::View status(bool isFull) const;
};
