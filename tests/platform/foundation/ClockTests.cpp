/*
 * Pins time in two ways: a static override that both Date::now and the system clock follow until
 * nullopt clears it, and a separate clock object that gives whatever date it was last set to.
 */
#include "foundation/Clock.h"

#include <gtest/gtest.h>

using foundation::Clock;
using foundation::Date;

TEST(Clock, FixedNowReplacesTheRealClockUntilCleared) {
    Date before = Date::now();
    Clock::setFixedNow(Date(1000.7));
    EXPECT_EQ(Date::now(), Date(1000.7));
    EXPECT_EQ(Clock::system().now(), Date(1000.7));
    Clock::setFixedNow(std::nullopt);
    EXPECT_GE(Date::now(), before);
}

TEST(Clock, FixedClockGivesItsDate) {
    foundation::FixedClock clock(Date(5));
    EXPECT_EQ(clock.now(), Date(5));
    clock.set(Date(-3.5));
    EXPECT_EQ(clock.now(), Date(-3.5));
}
