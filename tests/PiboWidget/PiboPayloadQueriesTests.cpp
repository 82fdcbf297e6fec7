/*
 * Checks the questions a decoded record answers: which checkpoint holds at an instant, whether
 * research is running or queued, what its texts say, and at which instants those texts change.
 * Records are built field by field, without JSON, and the current time is always passed in, so no
 * result depends on a clock. The tick tests build on one another: hourTicks covers a single end,
 * and researchTicks combines the lists for the current and the queued research. Instants near the
 * 64-bit limits check that differences which do not fit give an empty answer.
 */
#include <gtest/gtest.h>

#include "PiboPayload.h"

namespace {

// The name goes into gold, which lets a test tell which checkpoint was chosen even when two share
// the same t. The order given is kept, and it matters for such ties.
PiboPayload withPoints(std::initializer_list<std::pair<Instant, const char*>> points) {
    PiboPayload r;
    for (auto [t, name] : points) r.points.push_back(PiboPoint{t, name, "", ""});
    return r;
}

PiboPayload withResearch(std::optional<Instant> end, std::optional<std::string> name,
                         std::optional<Instant> nextEnd = std::nullopt,
                         std::optional<std::string> nextName = std::nullopt) {
    PiboPayload r;
    r.research_end = end;
    r.research_name = std::move(name);
    r.research_next_end = nextEnd;
    r.research_next_name = std::move(nextName);
    return r;
}

} // namespace

// The checkpoint wanted is the one with the largest t not after now, and the later in the array
// among equals. Before the first t, the first checkpoint with the smallest t stands in: at 50,
// with 300, 100, 100, that is "b".
TEST(PiboPayloadQueries, CurrentPoint) {
    struct Case {
        PiboPayload record;
        Instant now;
        const char* expected;
    };
    const Case cases[] = {
        {withPoints({{100, "a"}, {200, "b"}, {200, "c"}, {300, "d"}}), 250, "c"}, // the later of equal t
        {withPoints({{100, "a"}, {200, "b"}, {200, "c"}, {300, "d"}}), 99, "a"},
        {withPoints({{100, "a"}, {200, "b"}, {200, "c"}, {300, "d"}}), 300, "d"},
        {withPoints({{300, "a"}, {100, "b"}, {100, "c"}}), 50, "b"}, // the first of the smallest t
        {withPoints({{300, "a"}, {100, "b"}, {100, "c"}}), 150, "c"},
        {withPoints({{300, "a"}, {100, "b"}, {100, "c"}}), 300, "a"},
        {withPoints({{INT64_MIN, "a"}}), INT64_MIN, "a"},
        {withPoints({{INT64_MAX, "a"}, {0, "b"}}), INT64_MAX, "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.record.currentPoint(c.now).gold, c.expected) << c.now;
}

TEST(PiboPayloadQueriesDeathTest, CurrentPointNeedsACheckpoint) {
    // An empty list has no checkpoint to return, so the call ends the process. The text is matched
    // against what the dying child process writes to stderr.
    EXPECT_DEATH((void)PiboPayload{}.currentPoint(0), "without checkpoints");
}

TEST(PiboPayloadQueries, ResearchPresence) {
    struct Case {
        PiboPayload record;
        bool hasResearch;
        bool hasNext;
    };
    // Research needs an end above zero and a name that is not empty. A queued one needs the same
    // kind of name, an end strictly later than the current end, and a current research to follow,
    // so a bad current one hides a valid queued one.
    const Case cases[] = {
        {withResearch(5000, "R"), true, false},
        {withResearch(1, "R"), true, false},
        {withResearch(0, "R"), false, false},
        {withResearch(-5, "R", 9000, "N"), false, false},
        {withResearch(5000, ""), false, false},
        {withResearch(5000, std::nullopt), false, false},
        {withResearch(std::nullopt, "R"), false, false},
        {withResearch(5000, "R", 9000, "N"), true, true},
        {withResearch(5000, "R", 5000, "N"), true, false}, // an equal end is no queued research
        {withResearch(5000, "R", 4000, "N"), true, false},
        {withResearch(5000, "R", 9000, ""), true, false},
        {withResearch(5000, "R", 9000, std::nullopt), true, false},
        {withResearch(5000, "R", std::nullopt, "N"), true, false},
        {withResearch(0, "R", 9000, "N"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.hasResearch(), c.hasResearch);
        EXPECT_EQ(c.record.hasNextResearch(), c.hasNext);
    }
}

TEST(PiboPayloadQueries, ResearchDoneText) {
    PiboPayload r;
    EXPECT_EQ(r.researchDoneText(), "\u2713");
    r.research_done = "";
    EXPECT_EQ(r.researchDoneText(), "\u2713");
    // Only an empty text gives way to the check mark; a single space is kept, since nothing is
    // trimmed.
    r.research_done = " ";
    EXPECT_EQ(r.researchDoneText(), " ");
    r.research_done = "Done!";
    EXPECT_EQ(r.researchDoneText(), "Done!");
}

TEST(PiboPayloadQueries, ResearchDayText) {
    struct Case {
        std::optional<std::string> day;
        Instant remaining;
        std::optional<std::string> expected;
    };
    // {0} is whole days and {1} the whole hours left over: 200000 seconds are 2 days and 27200
    // seconds, hence 7 hours. Below 86400 seconds there is no text. Every exact placeholder is
    // replaced, in any order, and near misses such as "{ 0}" stay.
    const Case cases[] = {
        {"{0}d {1}h", 86400, "1d 0h"},
        {"{0}d {1}h", 90061, "1d 1h"},
        {"{0}d {1}h", 200000, "2d 7h"},
        {"{0}d {1}h", 86399, std::nullopt},
        {"{0}d {1}h", 0, std::nullopt},
        {"{0}d {1}h", -100000, std::nullopt},
        {"{1}h {0}d, {0}/{1}", 176400, "1h 2d, 2/1"},
        {"no placeholders", 176400, "no placeholders"},
        {"{0}{0}{0}", 86400 * 10, "101010"},
        {"{ 0}{0", 86400, "{ 0}{0"},
        {"", 176400, std::nullopt},
        {std::nullopt, 176400, std::nullopt},
        {"{0}d", 86400LL * 1000000, "1000000d"},
    };
    // Large enough that the row with -100000 still has a positive end, so its missing text comes
    // from the time having run out and not from absent research.
    const Instant now = 1'000'000;
    for (const auto& c : cases) {
        PiboPayload r = withResearch(now + c.remaining, "R");
        r.research_day = c.day;
        EXPECT_EQ(r.researchDayText(now), c.expected) << c.day.value_or("(none)") << " " << c.remaining;
    }
}

TEST(PiboPayloadQueries, DayTextFollowsTheQueuedResearchOnceTheCurrentEnds) {
    const Instant now = 1'000'000;
    PiboPayload r = withResearch(now + 100, "R", now + 100 + 90000, "N");
    r.research_day = "{0}d {1}h";
    EXPECT_EQ(r.researchDayText(now), std::nullopt);
    // At the very instant the current research ends, the queued one takes over: 90000 seconds
    // remain, which is 1 day and 1 hour. The check before it shows that the queued end is not used
    // any earlier.
    EXPECT_EQ(r.researchDayText(now + 100), "1d 1h");
    // Without a queued research the ended one gives no text.
    PiboPayload single = withResearch(now + 100, "R");
    single.research_day = "{0}d {1}h";
    EXPECT_EQ(single.researchDayText(now + 100), std::nullopt);
}

TEST(PiboPayloadQueries, DayTextBeyondSixtyFourBitsIsNone) {
    PiboPayload r = withResearch(INT64_MAX, "R");
    r.research_day = "{0}d";
    // From -1 the distance to INT64_MAX is one more than 64 bits can hold; from 0 it just fits.
    EXPECT_EQ(r.researchDayText(-1), std::nullopt);
    EXPECT_EQ(r.researchDayText(0), std::to_string(INT64_MAX / 86400) + "d");
}

TEST(PiboPayloadQueries, HourTicks) {
    const Instant end = 10'000'000;
    struct Case {
        Instant remaining;
        std::vector<Instant> expected;
    };
    // The end comes first, then end - k * 3600 + 1 for k from the whole hours left down to 24. The
    // added second is where the hour count drops: at end - 86399 less than a day is left. For
    // 90000 seconds k runs over 25 and 24.
    const Case cases[] = {
        {0, {}},
        {-5, {}},
        {1, {end}},
        {86399, {end}},
        {86400, {end, end - 86399}},
        {90000, {end, end - 89999, end - 86399}},
        {168 * 3600, {}}, // filled below: one week gives 146 instants
    };
    for (const auto& c : cases) {
        auto ticks = PiboPayload::hourTicks(end, end - c.remaining);
        if (c.remaining == 168 * 3600) {
            // k runs from 168 down to 24, which is 145 marks, and the end makes 146.
            EXPECT_EQ(ticks.size(), 146u);
            EXPECT_EQ(ticks[1], end - 168 * 3600 + 1);
            EXPECT_EQ(ticks.back(), end - 86399);
        } else {
            EXPECT_EQ(ticks, c.expected) << c.remaining;
        }
    }
}

TEST(PiboPayloadQueries, HourTicksStopAfterTheEarliestThatATimelineCanKeep) {
    const Instant now = 1'767'225'600;
    for (Instant horizon : {Instant{3600} * 400, Instant{315'576'000}, Instant{1} << 40}) {
        auto ticks = PiboPayload::hourTicks(now + horizon, now);
        ASSERT_EQ(ticks.size(), 1 + PiboPayload::maxHourTicks) << horizon;
        EXPECT_EQ(ticks[0], now + horizon);
        // Rounded down, so the first mark is H whole hours before the end and, with its added
        // second, always later than now.
        Instant hours = horizon / 3600;
        // The same marks the unbounded list begins with: k = H, H - 1, ...
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i], now + horizon - (hours - Instant(i - 1)) * 3600 + 1);
        EXPECT_GT(ticks[1], now);
    }
    // The third argument limits the hour marks and does not count the end, so 0 leaves the end
    // alone. One million seconds hold 277 whole hours, and a limit of 2 keeps 277 and 276, the
    // earliest marks.
    EXPECT_EQ(PiboPayload::hourTicks(1'000'000, 0, 0), std::vector<Instant>{1'000'000});
    EXPECT_EQ(PiboPayload::hourTicks(1'000'000, 0, 2), (std::vector<Instant>{1'000'000, 1'000'000 - 277 * 3600 + 1,
                                                                             1'000'000 - 276 * 3600 + 1}));
}

TEST(PiboPayloadQueries, HourTicksBeyondSixtyFourBitsAreEmpty) {
    // When the distance does not fit in 64 bits, even the end itself is left out.
    EXPECT_TRUE(PiboPayload::hourTicks(INT64_MAX, INT64_MIN).empty());
    EXPECT_TRUE(PiboPayload::hourTicks(INT64_MAX, -1).empty());
    auto ticks = PiboPayload::hourTicks(INT64_MAX, 0);
    ASSERT_EQ(ticks.size(), 1 + PiboPayload::maxHourTicks);
    EXPECT_EQ(ticks[1], INT64_MAX - (INT64_MAX / 3600) * 3600 + 1);
}

TEST(PiboPayloadQueries, ResearchTicks) {
    const Instant now = 1'000'000;
    struct Case {
        PiboPayload record;
        std::vector<Instant> expected;
    };
    // Ends still ahead come first, then the hour marks, so the list is not sorted by time. In the
    // row with a queued research, 90000 seconds lie between the two ends, so its marks for 25 and
    // 24 hours fall at now + 3601 and now + 7201. The current one adds no marks, with only an hour
    // left.
    const Case cases[] = {
        {withResearch(0, "R"), {}},
        {withResearch(now + 5000, ""), {}},
        {withResearch(now + 5000, std::nullopt, now + 9000, "N"), {}},
        {withResearch(now - 5, "R"), {}},
        {withResearch(now + 90000, "R"), {now + 90000, now + 1, now + 3601}},
        // The queued research counts from the current end while that lies ahead.
        {withResearch(now + 3600, "R", now + 93600, "N"), {now + 3600, now + 93600, now + 3601, now + 7201}},
        // ... and from now once it has passed.
        {withResearch(now - 10, "R", now + 90000, "N"), {now + 90000, now + 1, now + 3601}},
        // An equal queued end is no queued research.
        {withResearch(now + 3600, "R", now + 3600, "N"), {now + 3600}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.record.researchTicks(now), c.expected);
}
