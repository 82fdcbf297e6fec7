/*
 * Pins the integer arithmetic that decides how far a backpack has filled: a date becomes whole
 * seconds, three quarter marks divide the span from start to full, and the stage counts the marks
 * already reached, with 4 from full on. The tables concentrate on truncation, on marks that
 * coincide and on the ends of the signed 64-bit range, where a plain subtraction would overflow.
 * The countdown, by contrast, keeps the fractional second of the date it is given.
 */
#include "PiboFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr Instant kMax = std::numeric_limits<Instant>::max();
constexpr Instant kMin = std::numeric_limits<Instant>::min();

// Infinite and out-of-range dates clamp to the nearer limit, and NaN, which has no nearer limit,
// becomes 0. Converting such a double straight to an integer would be undefined behaviour in C++.
TEST(PiboFill, NowTruncatesTowardZeroWithinTheSigned64BitRange) {
    struct Case {
        double seconds;
        Instant now;
    } cases[] = {
        {1000.7, 1000},
        {1000.0, 1000},
        {0.999, 0},
        {-0.5, 0},
        {-1.5, -1},
        {9007199254740993.0, 9007199254740992}, // the nearest double
        {9223372036854774784.0, 9223372036854774784}, // largest double below 2^63
        {9223372036854775808.0, kMax},          // 2^63 does not fit
        {1e300, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
        {-9223372036854775808.0, kMin}, // -2^63 fits exactly
        {-1e300, kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PiboFill::now(foundation::Date(c.seconds)), c.now) << c.seconds;
}

// Mark k is start + (full − start) · k / 4. For 1000..1010 and k = 3, 30 / 4 truncates to 7 and
// gives 1007.
TEST(PiboFill, QuarterMarksMultiplyFirstThenTruncate) {
    struct Case {
        Instant start, full;
        Instant marks[3];
    } cases[] = {
        {1000, 1010, {1002, 1005, 1007}},
        {1000, 1002, {1000, 1001, 1001}},
        {1000, 1001, {1000, 1000, 1000}},
        {0, 3, {0, 1, 2}},    // 3/4 = 0 but 9/4 = 2: the product comes first
        {-10, 0, {-8, -5, -3}},
        {1010, 1000, {1008, 1005, 1003}}, // reversed: truncation toward zero, not down
    };
    for (const Case& c : cases)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(PiboFill::quarterMark(c.start, c.full, k), c.marks[k - 1]) << c.start << ".." << c.full << " k=" << k;
}

TEST(PiboFill, QuarterMarksAreExactWhereSixtyFourBitsOverflow) {
    // full − start and its triple overflow; the marks still lie between the two.
    EXPECT_EQ(PiboFill::quarterMark(kMin, kMax, 2), -1);
    // A quarter of 2^64 − 1 is 4611686018427387903.75, and the fraction is dropped before the
    // start is added.
    EXPECT_EQ(PiboFill::quarterMark(kMin, kMax, 1), kMin + 4611686018427387903);
    EXPECT_EQ(PiboFill::quarterMark(kMin, kMax, 3), 4611686018427387903);
    EXPECT_EQ(PiboFill::quarterMark(0, kMax, 3), 6917529027641081855);
    EXPECT_EQ(PiboFill::quarterMark(kMax - 4, kMax, 3), kMax - 1);
    EXPECT_EQ(PiboFill::quarterMark(kMax, kMin, 1), kMax - 4611686018427387903);
}

// With 1000..1001 the three marks fall on 1000, so the stage goes from 0 straight to 3, then to 4
// at full.
TEST(PiboFill, StageFromTheQuarterMarks) {
    struct Case {
        Instant start, full, now;
        int stage;
    } cases[] = {
        {1000, 1010, 900, 0},  {1000, 1010, 1001, 0}, {1000, 1010, 1002, 1}, {1000, 1010, 1004, 1},
        {1000, 1010, 1005, 2}, {1000, 1010, 1006, 2}, {1000, 1010, 1007, 3}, {1000, 1010, 1009, 3},
        {1000, 1010, 1010, 4}, {1000, 1010, kMax, 4},
        // Short periods: marks coincide, so a stage can be skipped.
        {1000, 1002, 999, 0},  {1000, 1002, 1000, 1}, {1000, 1002, 1001, 3}, {1000, 1002, 1002, 4},
        {1000, 1001, 999, 0},  {1000, 1001, 1000, 3}, {1000, 1001, 1001, 4},
        {kMin, kMax, -2, 1},   {kMin, kMax, -1, 2},   {kMin, kMax, kMax - 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PiboFill::stage(c.start, c.full, c.now), c.stage) << c.start << ".." << c.full << " now " << c.now;
}

TEST(PiboFill, FullFromTheVerySecondOfFull) {
    PiboPayload p;
    p.start = 1000;
    p.full = 1010;
    EXPECT_FALSE(PiboFill::isFull(p, 1009));
    EXPECT_TRUE(PiboFill::isFull(p, 1010));
    EXPECT_TRUE(PiboFill::isFull(p, kMax));
    EXPECT_FALSE(PiboFill::isFull(p, kMin));
}

TEST(PiboFill, CountdownRunsFromTheExactDate) {
    const foundation::DateInterval i = PiboFill::countdown(foundation::Date(1000.7), 1010);
    EXPECT_EQ(i.start.timeIntervalSince1970, 1000.7);
    EXPECT_EQ(i.end.timeIntervalSince1970, 1010.0);
}

} // namespace
