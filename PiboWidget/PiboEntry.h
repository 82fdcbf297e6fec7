#pragma once
// One timeline entry: the instant from which it shows, and the record to draw (none: the no-data state).
#include <memory>

#include "PiboPayload.h"
#include "foundation/Date.h"

// A date's whole seconds, truncated toward zero; dates beyond the 64-bit range saturate and NaN gives 0.
Instant truncatedInstant(foundation::Date date);

struct PiboEntry {
    foundation::Date date;
    // Shared by every entry of one timeline: nothing changes a record after acceptance.
    std::shared_ptr<const PiboPayload> payload;
};
