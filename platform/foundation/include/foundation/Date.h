#pragma once
// A point in time as seconds since 1970-01-01 00:00 UTC, fractions included.
#include <compare>

namespace foundation {

struct Date {
    double timeIntervalSince1970 = 0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : timeIntervalSince1970(secondsSince1970) {}
    static constexpr Date fromTimeIntervalSince1970(double s) { return Date(s); }

    // The clock: the real one unless the host fixed it (`Clock::setFixedNow`).
    static Date now();

    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

// A closed range of dates, as the timer-driven views take it.
struct DateInterval {
    Date start;
    Date end;
};

} // namespace foundation
