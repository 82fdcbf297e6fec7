#pragma once
// The current time behind a small interface, so that code which reads the clock can be given another.
#include <optional>

#include "foundation/Date.h"

namespace foundation {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;

    // The process clock: `Date::now()`, which is the real clock unless a fixed time is set.
    static const Clock& system();
    // Fixes the process clock at `date` for the rest of the process (the host's `--now`); nothing: the real
    // clock again.
    static void setFixedNow(std::optional<Date> date);
};

// A clock that always gives the same date (tests).
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date date) : date_(date) {}
    Date now() const override { return date_; }
    void set(Date date) { date_ = date; }

private:
    Date date_;
};

} // namespace foundation
