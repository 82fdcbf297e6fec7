/*
 * Builds a complete base record and returns altered copies of it, so calls can be nested to add
 * current and queued research without changing the caller's record.
 */
#pragma once
// Small records for the view tests.
#include "PiboPayload.h"

inline PiboPayload fillingRecord(Instant start = 1000, Instant full = 1010) {
    PiboPayload p;
    p.v = 1;
    p.state = "active";
    p.start = start;
    p.full = full;
    p.title = "Misty Woods";
    p.remain = "Full in";
    p.full_text = "Backpack full!";
    p.take = "Collect";
    // The second point falls halfway by integer division: 1000 + 10 / 2 = 1005 with the defaults.
    p.points = {{start, "120", "30", "1"}, {start + (full - start) / 2, "480", "95", "2"}};
    return p;
}

inline PiboPayload withResearch(PiboPayload p, Instant end, std::string name = "Lantern oil") {
    p.research_end = end;
    p.research_name = std::move(name);
    return p;
}

inline PiboPayload withNextResearch(PiboPayload p, Instant end, std::string name = "Rope bridge") {
    p.research_next_end = end;
    p.research_next_name = std::move(name);
    return p;
}
