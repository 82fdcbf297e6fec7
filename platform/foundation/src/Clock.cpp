/*
 * Backs the process clock with either the real time or a fixed one held in two atomics.
 */
#include "foundation/Clock.h"

#include <atomic>
#include <chrono>

namespace foundation {
namespace {

std::atomic<bool> fixedSet{false};
std::atomic<double> fixedSeconds{0};

class SystemClock final : public Clock {
public:
    Date now() const override { return Date::now(); }
};

} // namespace

Date Date::now() {
    if (fixedSet.load(std::memory_order_acquire)) return Date(fixedSeconds.load(std::memory_order_relaxed));
    using namespace std::chrono;
    auto t = system_clock::now().time_since_epoch();
    return Date(duration_cast<duration<double>>(t).count());
}

const Clock& Clock::system() {
    static const SystemClock clock;
    return clock;
}

void Clock::setFixedNow(std::optional<Date> date) {
    if (date) {
        // The seconds go in before the flag: its release store pairs with the acquire load in
        // Date::now(), so a reader that sees the flag set also sees these seconds.
        fixedSeconds.store(date->timeIntervalSince1970, std::memory_order_relaxed);
        fixedSet.store(true, std::memory_order_release);
    } else {
        fixedSet.store(false, std::memory_order_release);
    }
}

} // namespace foundation
