/*
 * Checks which stored records the provider accepts, which instants it plans from them and what it
 * hands to its callbacks. The plan tests compare the result of timelineInstants with lists worked
 * out by hand, or with a plain model that collects each instant in a set and cuts the list
 * afterwards. The fixture tests go the whole way from property-list bytes through the defaults
 * suite and the JSON record to the entries. Their provider keeps reading the fixture's clock and
 * defaults, so a test changes those and calls it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "PiboProvider.h"
#include "PlistFixture.h"
#include "RecordJSON.h"

using foundation::Date;
using testsupport::baseRecord;
using testsupport::pointJSON;

namespace {

// Dereferences the decoder's optional, so the text of baseRecord has to stay decodable when the
// record format changes.
PiboPayload base() { return *PiboPayload::decode(baseRecord().text()); }

// Asks for acceptance first, because accepts turns away the records whose arithmetic would
// overflow in the plan. The expectation doesn't end the test: a refused record is reported and
// still planned.
std::vector<Instant> plan(const PiboPayload& r, Instant now) {
    EXPECT_TRUE(PiboProvider::accepts(r, now));
    return PiboProvider::timelineInstants(r, now);
}

// The timeline as first written: every instant into a set, every hour mark until each research ends.
std::vector<Instant> unboundedPlan(const PiboPayload& r, Instant now) {
    // The set sorts and removes duplicates in one go. Now goes in first, so the timeline has an
    // entry for the present even when nothing lies ahead.
    std::set<Instant> s{now};
    for (const auto& p : r.points)
        if (p.t > now) s.insert(p.t);
    // Multiplies before dividing, so each mark is rounded only once: from 1000 to 1010 the marks
    // are 1000 + 10/4 = 1002, 1000 + 20/4 = 1005 and 1000 + 30/4 = 1007. Dividing first would give
    // 1002, 1004 and 1006. The product reaches three times the fill period, which therefore has to
    // fit in an Instant.
    for (Instant k = 1; k <= 3; ++k)
        if (Instant m = r.start + (r.full - r.start) * k / 4; m > now) s.insert(m);
    if (r.full > now) s.insert(r.full);
    if (r.upgrade_end > now) s.insert(r.upgrade_end);
    // Adds the end of one research and its hour marks, counted from the moment that research is
    // the one shown. A research that is already over at that moment adds nothing.
    auto hours = [&](Instant end, Instant from) {
        if (from >= end) return;
        s.insert(end);
        // At end - k * 3600 exactly k hours remain, and one second later the count of whole hours
        // drops, so the mark carries the + 1. With 90000 s left, k runs from 25 to 24 and gives
        // marks 1 s and 3601 s after the start. Below 24 hours there are no marks. Rounding k down
        // keeps each mark later than from.
        for (Instant k = (end - from) / 3600; k >= 24; --k) s.insert(end - k * 3600 + 1);
    };
    if (r.hasResearch()) {
        hours(*r.research_end, now);
        // The queued research takes over when the current one ends, so its hours count from there,
        // or from now if that end has passed.
        if (r.hasNextResearch()) hours(*r.research_next_end, std::max(*r.research_end, now));
    }
    std::vector<Instant> v(s.begin(), s.end());
    // Cuts only after sorting, so the latest instants are the ones dropped.
    if (v.size() > PiboProvider::entryCap) v.resize(PiboProvider::entryCap);
    return v;
}

// A defaults fixture: the suite as property-list bytes, or no suite at all.
class FixtureDefaults final : public foundation::DefaultsStore {
public:
    // No value means that there is no suite at all, which is a different case from a suite without
    // the key.
    std::optional<std::string> plist;
    // Names of the suites asked for, in order. It is mutable because suite is const and still has
    // to record the call.
    mutable std::vector<std::string> opened;
    std::optional<foundation::UserDefaults> suite(std::string_view name) const override {
        opened.emplace_back(name);
        if (!plist) return std::nullopt;
        return foundation::UserDefaults::fromData(*plist);
    }
    void store(const std::string& record) {
        plist = testsupport::makePlist({{"pibo_widget_data", record}}, testsupport::PlistFormat::binary);
    }
};

// The clock and the defaults are declared before the provider because members are built in that
// order and the provider is constructed from both. The clock has a fraction so that a truncated
// time and an untouched one can be told apart.
struct ProviderFixture : ::testing::Test {
    foundation::FixedClock clock{Date(1000.7)};
    FixtureDefaults defaults;
    PiboProvider provider{clock, defaults};

    // Turns the callback into a return value. This relies on the provider calling back exactly
    // once, before getTimeline returns.
    widgetkit::Timeline<PiboEntry> timeline() const {
        std::optional<widgetkit::Timeline<PiboEntry>> out;
        int calls = 0;
        provider.getTimeline({}, [&](widgetkit::Timeline<PiboEntry> t) {
            ++calls;
            out = std::move(t);
        });
        EXPECT_EQ(calls, 1);
        return std::move(*out);
    }
    PiboEntry snapshot() const {
        std::optional<PiboEntry> out;
        int calls = 0;
        provider.getSnapshot({}, [&](PiboEntry e) {
            ++calls;
            out = std::move(e);
        });
        EXPECT_EQ(calls, 1);
        return std::move(*out);
    }
};

} // namespace

TEST(PiboProviderAcceptance, Rules) {
    struct Case {
        const char* what;
        PiboPayload record;
        bool accepted;
    };
    // Changes a fresh copy of the base record, so each case differs from an accepted record only
    // in what its lambda sets.
    auto with = [](auto change) {
        PiboPayload r = base();
        change(r);
        return r;
    };
    // The fill period is limited by its triple: 3 * 2^62 exceeds INT64_MAX, while 3 * (INT64_MAX /
    // 3) comes to INT64_MAX - 1 and fits.
    const Case cases[] = {
        {"the base record", base(), true},
        {"version 2", with([](PiboPayload& r) { r.v = 2; }), false},
        {"version 0", with([](PiboPayload& r) { r.v = 0; }), false},
        {"another state", with([](PiboPayload& r) { r.state = "Active"; }), false},
        {"state with a space", with([](PiboPayload& r) { r.state = "active "; }), false},
        {"start equal to full", with([](PiboPayload& r) { r.start = r.full; }), false},
        {"start after full", with([](PiboPayload& r) { r.start = r.full + 1; }), false},
        {"no checkpoint", with([](PiboPayload& r) { r.points.clear(); }), false},
        // Beyond the limits of the data model: turned away, not computed with overflow.
        {"full - start overflows", with([](PiboPayload& r) { r.start = INT64_MIN; r.full = INT64_MAX; }), false},
        {"three times the fill period overflows",
         with([](PiboPayload& r) { r.start = 0; r.full = Instant{1} << 62; }), false},
        {"three times the fill period just fits",
         with([](PiboPayload& r) { r.start = 0; r.full = INT64_MAX / 3; }), true},
        {"current research end - now overflows",
         with([](PiboPayload& r) { r.research_end = INT64_MAX; r.research_name = "R"; }), true},
        {"unused research end", with([](PiboPayload& r) { r.research_end = INT64_MAX; }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(PiboProvider::accepts(c.record, 1000), c.accepted) << c.what;

    // Acceptance depends on now as well as on the record: INT64_MAX - 0 still fits in an Instant,
    // and INT64_MAX - (-1) is one too many.
    PiboPayload far = with([](PiboPayload& r) { r.research_end = INT64_MAX; r.research_name = "R"; });
    EXPECT_TRUE(PiboProvider::accepts(far, 0));
    EXPECT_FALSE(PiboProvider::accepts(far, -1));
    // The queued end is measured against now too. From the current end at 5 the distance would fit
    // in both calls, but INT64_MAX - (-2) does not.
    PiboPayload next = with([](PiboPayload& r) {
        r.research_end = 5;
        r.research_name = "R";
        r.research_next_end = INT64_MAX;
        r.research_next_name = "N";
    });
    EXPECT_TRUE(PiboProvider::accepts(next, 0));
    EXPECT_FALSE(PiboProvider::accepts(next, -2));
}

TEST(PiboProviderPlan, Cases) {
    auto with = [](auto change) {
        PiboPayload r = base();
        change(r);
        return r;
    };
    struct Case {
        const char* what;
        PiboPayload record;
        Instant now;
        std::vector<Instant> expected;
    };
    // The first entry is now, and the others lie strictly after it. With full at 1002 the marks
    // are 1000 + 2/4 = 1000, 1000 + 4/4 = 1001 and 1000 + 6/4 = 1001, so two of them share an
    // entry. From -10 to -2 they are -8, -6 and -4.
    const Case cases[] = {
        {"quarter marks and full; the third mark is 1007", base(), 999, {999, 1002, 1005, 1007, 1010}},
        {"a mark equal to now adds nothing", base(), 1005, {1005, 1007, 1010}},
        {"everything at or before now", base(), 1010, {1010}},
        {"everything long past", base(), 5000, {5000}},
        {"a checkpoint at full or a mark gives one entry",
         with([](PiboPayload& r) { r.points = {{1010, "a", "", ""}, {1002, "b", "", ""}, {999, "c", "", ""}}; }), 999,
         {999, 1002, 1005, 1007, 1010}},
        {"later checkpoints in any order",
         with([](PiboPayload& r) { r.points = {{1009, "a", "", ""}, {1001, "b", "", ""}, {1003, "c", "", ""}}; }), 999,
         {999, 1001, 1002, 1003, 1005, 1007, 1009, 1010}},
        {"the upgrade end", with([](PiboPayload& r) { r.upgrade_end = 1004; }), 999, {999, 1002, 1004, 1005, 1007, 1010}},
        {"short fill period: marks coincide", with([](PiboPayload& r) { r.full = 1002; }), 999, {999, 1000, 1001, 1002}},
        {"negative instants", with([](PiboPayload& r) {
             r.start = -10;
             r.full = -2;
             r.upgrade_end = -100;
             r.points = {{-20, "a", "", ""}};
         }),
         -11, {-11, -8, -6, -4, -2}},
        {"a research ending 90000 s ahead",
         with([](PiboPayload& r) { r.research_end = 999 + 90000; r.research_name = "R"; }), 999,
         {999, 1000, 1002, 1005, 1007, 1010, 999 + 3601, 999 + 90000}},
    };
    for (const auto& c : cases) EXPECT_EQ(plan(c.record, c.now), c.expected) << c.what;
}

TEST(PiboProviderPlan, DescendingCheckpointsGiveTheSameTimeline) {
    PiboPayload up = base(), down = base();
    up.points.clear();
    // The points run from 990 to 1020, so they lie before, at and after now, and some come later
    // than full.
    for (Instant t = 990; t <= 1020; t += 3) up.points.push_back({t, std::to_string(t), "", ""});
    down.points.assign(up.points.rbegin(), up.points.rend());
    EXPECT_EQ(plan(up, 999), plan(down, 999));
}

TEST(PiboProviderPlan, KeepsTheThreeHundredEarliest) {
    PiboPayload r = base();
    r.full = 1'000'000;
    r.points.clear();
    // Many checkpoints, some repeated, in a scrambled order.
    for (Instant i = 0; i < 5000; ++i) r.points.push_back({1000 + (i * 7919) % 2500, "g", "", ""});
    // 7919 and 2500 have no common factor, so the 5000 steps visit each instant from 1000 to 3499
    // twice. The 300 earliest are therefore 1000 to 1299, and the quarter marks lie far beyond
    // them.
    auto instants = plan(r, 1000);
    ASSERT_EQ(instants.size(), 300u);
    EXPECT_EQ(instants.front(), 1000);
    EXPECT_EQ(instants, unboundedPlan(r, 1000));
    // Looks for a neighbour that is not later than the one before it; finding none proves a
    // strictly ascending list without duplicates.
    EXPECT_TRUE(std::adjacent_find(instants.begin(), instants.end(), std::greater_equal<>()) == instants.end());

    // Many duplicates among the smallest: the selection must still find 300 distinct instants.
    PiboPayload dup = base();
    dup.full = 1'000'000;
    dup.points.clear();
    for (int i = 0; i < 2000; ++i) dup.points.push_back({1001, "g", "", ""});
    for (Instant t = 2000; t < 3000; ++t) dup.points.push_back({t, "g", "", ""});
    // Counting the copies of 1001 would fill all 300 places with one instant. The right answer is
    // 1000, 1001 and then 2000 to 2297.
    EXPECT_EQ(plan(dup, 1000), unboundedPlan(dup, 1000));
}

TEST(PiboProviderPlan, BoundedHourMarksGiveTheUnboundedTimeline) {
    const Instant now = 1'767'225'600;
    struct Case {
        Instant current; // research end, seconds after now
        std::optional<Instant> next; // queued end, seconds after now
    };
    // Fourteen days already give 336 - 24 + 1 = 313 hour marks, more than the cap, and the longer
    // cases give thousands. With ends at five and six days the queued research has one mark, a
    // second after the current one ends. At -100 the current research is over and the queued one
    // counts from now.
    const Case cases[] = {
        {3600, std::nullopt},          {90000, std::nullopt},           {86400 * 14, std::nullopt},
        {86400 * 365, std::nullopt},   {86400 * 365 * 3, std::nullopt}, {3600, 86400 * 400},
        {86400 * 5, 86400 * 6},        {86400 * 30, 86400 * 800},       {-100, 86400 * 20},
    };
    for (const auto& c : cases) {
        PiboPayload r = base();
        r.start = now - 3600;
        r.full = now + 7200;
        r.points = {{now - 100, "a", "", ""}, {now + 600, "b", "", ""}, {now + 86400 * 2, "c", "", ""}};
        r.research_end = now + c.current;
        r.research_name = "R";
        if (c.next) {
            r.research_next_end = now + *c.next;
            r.research_next_name = "N";
        }
        EXPECT_EQ(plan(r, now), unboundedPlan(r, now)) << c.current;
    }
}

TEST(PiboProviderPlan, TimelineCarriesOneRecordInEveryEntry) {
    auto record = std::make_shared<const PiboPayload>(base());
    auto t = PiboProvider::makeTimeline(record, 999);
    // With this policy WidgetKit doesn't ask for a new timeline by itself, so the planned entries
    // have to carry the coming changes.
    EXPECT_EQ(t.policy, widgetkit::TimelineReloadPolicy::never);
    ASSERT_EQ(t.entries.size(), 5u);
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        // Compares addresses: the entries share one record instead of each holding a copy.
        EXPECT_EQ(t.entries[i].payload.get(), record.get());
        if (i) {
            EXPECT_LT(t.entries[i - 1].date, t.entries[i].date);
        }
    }
    EXPECT_EQ(t.entries[2].date, Date(1005));
}

TEST(PiboProviderPlan, TruncatesTowardZero) {
    struct Case {
        double seconds;
        Instant expected;
    };
    // Truncation takes -0.5 to 0, where rounding down would give -1. Converting a double outside
    // the integer's range is undefined in C++, so values such as 1e19 have to be caught before the
    // cast and end at the nearest limit.
    const Case cases[] = {
        {1000.7, 1000}, {-0.5, 0}, {-1000.7, -1000}, {0, 0}, {9.2e18, 9200000000000000000},
        {1e19, INT64_MAX}, {-1e19, INT64_MIN}, {-9223372036854775808.0, INT64_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(truncatedInstant(Date(c.seconds)), c.expected) << c.seconds;
    // NaN fails every ordered comparison, so range checks written that way don't catch it and it
    // needs a result of its own.
    EXPECT_EQ(truncatedInstant(Date(std::nan(""))), 0);
}

TEST_F(ProviderFixture, PlaceholderAndSnapshotKeepTheClocksFraction) {
    EXPECT_EQ(provider.placeholder({}).date, Date(1000.7));
    EXPECT_FALSE(provider.placeholder({}).payload);
    // Has to come before the first snapshot, which opens the suite and so adds a name to the list.
    EXPECT_TRUE(defaults.opened.empty()) << "the placeholder reads no defaults";

    EXPECT_EQ(snapshot().date, Date(1000.7));
    EXPECT_FALSE(snapshot().payload);
    defaults.store(baseRecord().text());
    PiboEntry e = snapshot();
    EXPECT_EQ(e.date, Date(1000.7));
    ASSERT_TRUE(e.payload);
    EXPECT_EQ(*e.payload, base());
    EXPECT_EQ(defaults.opened.back(), PiboProvider::appGroupIdentifier());
}

// Unlike the snapshot, the timeline drops the clock's fraction: 1000.7 becomes 1000, even without
// a record.
TEST_F(ProviderFixture, TimelineWithoutRecordIsOneEntryAtWholeNow) {
    auto t = timeline();
    EXPECT_EQ(t.policy, widgetkit::TimelineReloadPolicy::never);
    ASSERT_EQ(t.entries.size(), 1u);
    EXPECT_EQ(t.entries[0].date, Date(1000));
    EXPECT_FALSE(t.entries[0].payload);
}

TEST_F(ProviderFixture, TimelineWithRecordStartsAtNow) {
    // With full at 1020 the marks are 1005, 1010 and 1015. The clock at 1003.9 counts as 1003,
    // which becomes the first entry.
    defaults.store(baseRecord().set("full", "1020").text());
    clock.set(Date(1003.9));
    auto t = timeline();
    std::vector<double> dates;
    for (const auto& e : t.entries) {
        dates.push_back(e.date.timeIntervalSince1970);
        EXPECT_TRUE(e.payload);
    }
    EXPECT_EQ(dates, (std::vector<double>{1003, 1005, 1010, 1015, 1020}));
}

TEST_F(ProviderFixture, EveryFaultOfTheStoredRecordIsNoRecord) {
    using testsupport::makePlist;
    using testsupport::PlistFormat;
    std::string good = makePlist({{"pibo_widget_data", baseRecord().text()}}, PlistFormat::binary);
    struct Case {
        const char* what;
        std::optional<std::string> plist;
    };
    // The cases go through the stages of loading: the suite, the property list, the key and its
    // type, the JSON text, the decoding and finally the acceptance rules. The random bytes are
    // given with their length because the string would otherwise end at the embedded zero byte.
    const Case cases[] = {
        {"no suite", std::nullopt},
        {"truncated plist", good.substr(0, good.size() / 2)},
        {"random bytes", std::string("\x8f\x00\x13garbage\xff", 11)},
        {"array at the top", testsupport::makeArrayPlist(baseRecord().text(), PlistFormat::binary)},
        {"key missing", makePlist({{"other", baseRecord().text()}}, PlistFormat::binary)},
        {"key holds a number", makePlist({{"pibo_widget_data", std::int64_t{1}}}, PlistFormat::binary)},
        {"key holds data", makePlist({{"pibo_widget_data", testsupport::PlistData{baseRecord().text()}}},
                                     PlistFormat::binary)},
        {"key holds a dict", makePlist({{"pibo_widget_data", testsupport::PlistDict{}}}, PlistFormat::binary)},
        {"empty string", makePlist({{"pibo_widget_data", std::string()}}, PlistFormat::binary)},
        {"not JSON", makePlist({{"pibo_widget_data", std::string("hello")}}, PlistFormat::binary)},
        {"fails decoding", makePlist({{"pibo_widget_data", baseRecord().remove("written").text()}}, PlistFormat::xml)},
        {"version 2", makePlist({{"pibo_widget_data", baseRecord().set("v", "2").text()}}, PlistFormat::xml)},
        {"another state", makePlist({{"pibo_widget_data", baseRecord().set("state", "\"done\"").text()}},
                                    PlistFormat::xml)},
        {"start equal to full", makePlist({{"pibo_widget_data", baseRecord().set("start", "1010").text()}},
                                          PlistFormat::xml)},
        {"no checkpoint", makePlist({{"pibo_widget_data", baseRecord().set("points", "[]").text()}}, PlistFormat::xml)},
        {"overflowing fill period",
         makePlist({{"pibo_widget_data",
                     baseRecord().set("start", "-9223372036854775808").set("full", "9223372036854775807").text()}},
                   PlistFormat::xml)},
    };
    for (const auto& c : cases) {
        defaults.plist = c.plist;
        EXPECT_FALSE(provider.loadPayload()) << c.what;
        auto t = timeline();
        ASSERT_EQ(t.entries.size(), 1u) << c.what;
        EXPECT_EQ(t.entries[0].date, Date(1000)) << c.what;
        EXPECT_FALSE(t.entries[0].payload) << c.what;
    }
    // The intact record loads through the same provider, which shows that the refusals came from
    // the faults and that none of them left a lasting state behind.
    defaults.plist = good;
    EXPECT_TRUE(provider.loadPayload());
}
