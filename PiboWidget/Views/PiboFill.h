#pragma once
// The decisions every family view shares: now from the entry's date, the full state and the fill stage.
#include <cstdint>

#include "PiboPayload.h"
#include "foundation/Date.h"

struct PiboFill {
    PiboFill() = delete;

    // The entry's date in whole seconds, truncated toward zero. Dates past the signed 64-bit range
    // saturate at its ends; a NaN date counts as 0. Entries never carry either.
    static Instant now(foundation::Date date);

    // Full from the very second `full` on.
    static bool isFull(const PiboPayload& payload, Instant now) { return now >= payload.full; }

    // start + (full − start) × k / 4, the product formed first and divided with truncation toward zero.
    // Exact for every pair of instants: arithmetic that would overflow 64 bits is redone in 128.
    static Instant quarterMark(Instant start, Instant full, int k);

    // 4 when full; else 3, 2 or 1 from the third, second or first quarter mark on; else 0.
    static int stage(Instant start, Instant full, Instant now);
    static int stage(const PiboPayload& payload, Instant now) { return stage(payload.start, payload.full, now); }

    // An instant of the record as a date.
    static foundation::Date date(Instant instant) { return foundation::Date(static_cast<double>(instant)); }
    // The live countdown's interval: from the entry's exact date to `end`.
    static foundation::DateInterval countdown(foundation::Date from, Instant end) { return {from, date(end)}; }
};
