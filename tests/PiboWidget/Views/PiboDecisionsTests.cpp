// The family views' decisions, called directly: no layout involved.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "PiboLockCircularView.h"
#include "PiboLockInlineView.h"
#include "PiboLockRectangularView.h"
#include "PiboMediumView.h"
#include "PiboResearchRow.h"
#include "PiboSceneImage.h"
#include "PiboSmallView.h"
#include "PiboTakeChip.h"
#include "ViewFixtures.h"

namespace {

// The ends of the range expose careless arithmetic: kMax + 1 and kMax - kMin both overflow an
// Instant.
constexpr Instant kMax = std::numeric_limits<Instant>::max();
constexpr Instant kMin = std::numeric_limits<Instant>::min();

// Scenes count from 0 and image names from 1. The scene is first limited to 0 to 4, so kMax
// becomes 4 and then 5; adding first would overflow.
TEST(PiboSceneImage, ClampsBeforeAddingOne) {
    struct Case {
        std::int64_t scene;
        const char* name;
    } cases[] = {
        {0, "pibo_widget_scene_1"},   {-1, "pibo_widget_scene_1"}, {1, "pibo_widget_scene_2"},
        {2, "pibo_widget_scene_3"},   {3, "pibo_widget_scene_4"},  {4, "pibo_widget_scene_5"},
        {5, "pibo_widget_scene_5"},   {kMax, "pibo_widget_scene_5"}, {kMin, "pibo_widget_scene_1"},
    };
    for (const Case& c : cases) EXPECT_EQ(PiboSceneImage::imageName(c.scene), c.name) << c.scene;
}

// The static test and the view's content have to agree. A single space counts as text, so nothing
// is trimmed.
TEST(PiboTakeChip, OnlyTheEmptyTextHidesIt) {
    EXPECT_FALSE(PiboTakeChip::isShown(""));
    EXPECT_FALSE(PiboTakeChip("").content().has_value());
    EXPECT_TRUE(PiboTakeChip::isShown(" "));
    EXPECT_TRUE(PiboTakeChip(" ").content().has_value());
    EXPECT_TRUE(PiboTakeChip("Collect").content().has_value());
}

// The date loses its fraction before anything is decided, so 1009.99 is still 1009 and the
// backpack isn't full yet.
TEST(PiboSmallView, DecisionsFollowTruncatedNow) {
    const PiboPayload p = fillingRecord(1000, 1010);
    struct Case {
        double date;
        Instant now;
        // Matches the number of quarter marks reached, with full as the fourth: of 1002, 1005,
        // 1007 and 1010, the instant 1004 has reached one and 1009 three.
        int stage;
        bool isFull;
        const char* gold;
    } cases[] = {
        {999.0, 999, 0, false, "120"},  // before start: the earliest point
        {1000.7, 1000, 0, false, "120"},
        {1004.9, 1004, 1, false, "120"},
        {1005.0, 1005, 2, false, "480"}, // the second point is reached at 1005
        {1009.99, 1009, 3, false, "480"},
        {1010.0, 1010, 4, true, "480"},
        {5000.0, 5000, 4, true, "480"},
    };
    for (const Case& c : cases) {
        const PiboSmallView::Decisions d = PiboSmallView::decide(p, foundation::Date(c.date));
        EXPECT_EQ(d.now, c.now) << c.date;
        EXPECT_EQ(d.stage, c.stage) << c.date;
        EXPECT_EQ(d.isFull, c.isFull) << c.date;
        EXPECT_EQ(d.point.gold, c.gold) << c.date;
    }
}

TEST(PiboMediumView, DecisionsAndHeights) {
    PiboPayload p = fillingRecord(1000, 1010);
    const PiboMediumView::Decisions plain = PiboMediumView::decide(p, foundation::Date(1009.5));
    EXPECT_EQ(plain.now, 1009);
    EXPECT_FALSE(plain.isFull);
    EXPECT_FALSE(plain.showsResearch);
    EXPECT_EQ(PiboMediumView::decide(p, foundation::Date(1010)).isFull, true);
    // The same date as for the plain record, so the research alone makes the difference.
    const PiboMediumView::Decisions research = PiboMediumView::decide(withResearch(p, 5000), foundation::Date(1009.5));
    EXPECT_TRUE(research.showsResearch);
    // A research end of 0 or an empty name is no research.
    EXPECT_FALSE(PiboMediumView::decide(withResearch(p, 0), foundation::Date(1)).showsResearch);
    EXPECT_FALSE(PiboMediumView::decide(withResearch(p, 5000, ""), foundation::Date(1)).showsResearch);

    // The research row takes 24 from the offered height: 158 leaves 134 and 170 leaves 146. An
    // offer of 20 would leave -4 and is held at 0. Without research the full height remains.
    struct Case {
        bool research;
        double offered, content, spacing, padding;
    } cases[] = {
        {false, 158, 158, 3, 9},
        {true, 158, 134, 2, 5},
        {true, 170, 146, 2, 5},
        {true, 20, 0, 2, 5}, // never a negative frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiboMediumView::researchHeight(c.research), c.research ? 24 : 0);
        EXPECT_EQ(PiboMediumView::contentHeight(c.offered, c.research), c.content);
        EXPECT_EQ(PiboMediumView::columnSpacing(c.research), c.spacing);
        EXPECT_EQ(PiboMediumView::verticalPadding(c.research), c.padding);
    }
}

TEST(PiboMediumView, BadgeWhileTheUpgradeRuns) {
    PiboPayload p = fillingRecord();
    p.upgrade_end = 2000;
    p.badge = "UPGRADING";
    EXPECT_TRUE(PiboMediumView::showsBadge(p, 1999));
    // The end itself no longer counts as running. The timeline has an entry at upgrade_end, so the
    // badge goes away with that entry.
    EXPECT_FALSE(PiboMediumView::showsBadge(p, 2000));
    EXPECT_FALSE(PiboMediumView::showsBadge(p, 2001));
    p.badge = "";
    EXPECT_FALSE(PiboMediumView::showsBadge(p, 1999));
    p.badge = " ";
    EXPECT_TRUE(PiboMediumView::showsBadge(p, 1999));
}

// At 5000 the row moves straight to the queued research, so the first one never shows as done.
// Only the last research stays in the row after its end.
TEST(PiboResearchRow, ShownResearchAndStatus) {
    PiboPayload p = withNextResearch(withResearch(fillingRecord(), 5000), 9000);
    p.research_done = "Done";
    using S = PiboResearchRow::Status;
    struct Case {
        double date;
        const char* title;
        Instant end;
        S status;
        // Empty during a countdown; only the other two statuses bring a text of their own.
        const char* text;
    } cases[] = {
        {4999.0, "Lantern oil", 5000, S::countdown, ""},
        {4999.9, "Lantern oil", 5000, S::countdown, ""},
        {5000.0, "Rope bridge", 9000, S::countdown, ""},
        {8999.0, "Rope bridge", 9000, S::countdown, ""},
        {9000.0, "Rope bridge", 9000, S::done, "Done"},
        {20000.0, "Rope bridge", 9000, S::done, "Done"},
    };
    for (const Case& c : cases) {
        const PiboResearchRow::Decisions d = PiboResearchRow::decide(p, foundation::Date(c.date));
        EXPECT_EQ(d.shown.title, c.title) << c.date;
        EXPECT_EQ(d.shown.end, c.end) << c.date;
        EXPECT_EQ(d.status, c.status) << c.date;
        EXPECT_EQ(d.text, c.text) << c.date;
    }
}

TEST(PiboResearchRow, DoneTextFallsBackToTheCheckMark) {
    // A missing text and an empty one are treated alike.
    for (const std::optional<std::string>& done : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        PiboPayload p = withResearch(fillingRecord(), 5000);
        p.research_done = done;
        const PiboResearchRow::Decisions d = PiboResearchRow::decide(p, foundation::Date(5000));
        EXPECT_EQ(d.shown.title, "Lantern oil");
        EXPECT_EQ(d.status, PiboResearchRow::Status::done);
        EXPECT_EQ(d.text, "✓");
    }
}

TEST(PiboResearchRow, AnInvalidQueuedResearchIsIgnored) {
    const PiboPayload base = withResearch(fillingRecord(), 5000);
    // A queued research counts only with a name and an end later than the current one. Here the
    // ends are equal, the name is empty, or the queued end comes first, so at 6000 the row still
    // shows the current research as done.
    for (const PiboPayload& p : {withNextResearch(base, 5000), withNextResearch(base, 9000, ""), withNextResearch(base, 4000)}) {
        const PiboResearchRow::Decisions d = PiboResearchRow::decide(p, foundation::Date(6000));
        EXPECT_FALSE(d.shown.isNext);
        EXPECT_EQ(d.shown.title, "Lantern oil");
        EXPECT_EQ(d.status, PiboResearchRow::Status::done);
    }
}

TEST(PiboResearchRow, DayTextFromAWholeDayOn) {
    PiboPayload p = withResearch(fillingRecord(), 1000000);
    p.research_day = "{0}d {1}h";
    struct Case {
        Instant now;
        PiboResearchRow::Status status;
        const char* text;
    } cases[] = {
        {1000000 - 86400, PiboResearchRow::Status::dayText, "1d 0h"},
        {1000000 - 86399, PiboResearchRow::Status::countdown, ""},
        {1000000 - 200000, PiboResearchRow::Status::dayText, "2d 7h"},
    };
    // Of 200000 s, two days take 172800 and the remaining 27200 s hold 7 whole hours, so the text
    // is 2d 7h. Exactly 86400 s still count as a day. One second later the countdown starts, and
    // the timeline's last hour mark falls on that very second.
    for (const Case& c : cases) {
        const PiboResearchRow::Decisions d = PiboResearchRow::decide(p, foundation::Date(double(c.now)));
        EXPECT_EQ(d.status, c.status) << c.now;
        EXPECT_EQ(d.text, c.text) << c.now;
    }
    // Without a template the countdown shows however far the end is.
    for (const std::optional<std::string>& day : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        p.research_day = day;
        EXPECT_EQ(PiboResearchRow::decide(p, foundation::Date(0)).status, PiboResearchRow::Status::countdown);
    }
}

// Without a research the end defaults to 0. Now is -5, so that end still lies ahead and the status
// is a countdown instead of done.
TEST(PiboResearchRow, AbsentCurrentResearchGivesEmptyTitleAndEndZero) {
    const PiboResearchRow::Decisions d = PiboResearchRow::decide(fillingRecord(), foundation::Date(-5));
    EXPECT_EQ(d.shown.title, "");
    EXPECT_EQ(d.shown.end, 0);
    EXPECT_EQ(d.status, PiboResearchRow::Status::countdown);
}

// The link carries the truncated instant as a signed decimal number, and both ends of the range
// have to come through whole.
TEST(PiboResearchRow, LinkCarriesTheEntrysNow) {
    const PiboPayload p = withResearch(fillingRecord(), 5000);
    EXPECT_EQ(PiboResearchRow::decide(p, foundation::Date(1000.7)).now, 1000);
    struct Case {
        Instant now;
        const char* text;
    } cases[] = {
        {1000, "pibowidget://open?to=guild_research&n=1000"},
        {0, "pibowidget://open?to=guild_research&n=0"},
        {-42, "pibowidget://open?to=guild_research&n=-42"},
        {kMax, "pibowidget://open?to=guild_research&n=9223372036854775807"},
        {kMin, "pibowidget://open?to=guild_research&n=-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiboResearchRow::linkText(c.now), c.text);
        // The text also has to parse as a URL, with a minus sign in the number too.
        EXPECT_TRUE(foundation::URL::fromString(PiboResearchRow::linkText(c.now)).has_value()) << c.text;
    }
}

// Both limits have to be settled by comparison before the division. For kMin an integer now -
// start would overflow, and for kMax the fraction has to stop at 1.
TEST(PiboLockCircularView, FillFractionInTheOrderedTests) {
    const std::optional<PiboPayload> p = fillingRecord(1000, 1010);
    struct Case {
        Instant now;
        double fraction;
        const char* symbol;
    } cases[] = {
        {999, 0, "backpack"},  {1000, 0, "backpack"},   {1004, 0.4, "backpack"},       {1009, 0.9, "backpack"},
        {1010, 1, "backpack.fill"}, {kMax, 1, "backpack.fill"}, {kMin, 0, "backpack"},
    };
    for (const Case& c : cases) {
        // Exact comparison works here because 4.0 / 10.0 rounds to the same double as the literal
        // 0.4, and likewise for 0.9.
        EXPECT_EQ(PiboLockCircularView::fillFraction(p, c.now), c.fraction) << c.now;
        EXPECT_EQ(PiboLockCircularView::currentValueSymbol(p, c.now), c.symbol) << c.now;
    }
    // Without a record the gauge stays empty and the symbol plain, however late it is.
    EXPECT_EQ(PiboLockCircularView::fillFraction(std::nullopt, 1005), 0);
    EXPECT_EQ(PiboLockCircularView::currentValueSymbol(std::nullopt, kMax), "backpack");
}

// Covers a start after full and a start equal to it. With start 1010 and full 1000, the instant
// 1005 lies before the start and still gives 1, so the test for full has to come first.
TEST(PiboLockCircularView, NoDivisionWhenFullIsNotAfterStart) {
    for (Instant start : {Instant{1010}, Instant{1000}}) {
        const std::optional<PiboPayload> p = fillingRecord(start, 1000);
        EXPECT_EQ(PiboLockCircularView::fillFraction(p, 999), 0);
        EXPECT_EQ(PiboLockCircularView::fillFraction(p, 1000), 1);
        EXPECT_EQ(PiboLockCircularView::fillFraction(p, 1005), 1);
    }
}

TEST(PiboLockCircularView, ExtremeDifferencesStayFinite) {
    std::optional<PiboPayload> p = fillingRecord(0, 10);
    // The period from kMin to kMax doesn't fit in an Instant, so the differences have to be taken
    // as doubles: 2^63 / 2^64 = 0.5.
    p->start = kMin;
    p->full = kMax;
    EXPECT_DOUBLE_EQ(PiboLockCircularView::fillFraction(p, 0), 0.5);
}

// Full begins at the instant full itself. A missing record is a state of its own, whatever the
// time.
TEST(PiboLockInlineView, StateChoice) {
    using S = PiboLockInlineView::State;
    const std::optional<PiboPayload> p = fillingRecord(1000, 1010);
    EXPECT_EQ(PiboLockInlineView::state(p, 1009), S::filling);
    EXPECT_EQ(PiboLockInlineView::state(p, 1010), S::full);
    EXPECT_EQ(PiboLockInlineView::state(p, kMax), S::full);
    EXPECT_EQ(PiboLockInlineView::state(std::nullopt, 0), S::noRecord);
}

TEST(PiboLockRectangularView, StateAndTitle) {
    using S = PiboLockRectangularView::State;
    // Not const, unlike in the tests above, because the title is emptied further down.
    std::optional<PiboPayload> p = fillingRecord(1000, 1010);
    EXPECT_EQ(PiboLockRectangularView::state(p, 1009), S::filling);
    EXPECT_EQ(PiboLockRectangularView::state(p, 1010), S::full);
    EXPECT_EQ(PiboLockRectangularView::state(p, 500), S::filling); // before start: no other state
    EXPECT_EQ(PiboLockRectangularView::state(std::nullopt, 1010), S::noRecord);
    EXPECT_EQ(PiboLockRectangularView::headerTitle(p), "Misty Woods");
    p->title = "";
    EXPECT_EQ(PiboLockRectangularView::headerTitle(p), ""); // no fallback for an empty title
}

} // namespace
