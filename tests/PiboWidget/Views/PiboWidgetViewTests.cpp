/*
 * Checks how the top-level widget view turns a family, a record and a date into content, a link
 * and a background. Tables first pin the static decision functions one at a time. The laid-out
 * tests then build the whole widget and compare its tree with the chosen family view laid out
 * alone, relying on the decisions already pinned by the tables. Both sides are built from the same
 * fixture record, so any difference comes from the widget view itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "PiboLockCircularView.h"
#include "PiboLockInlineView.h"
#include "PiboLockRectangularView.h"
#include "PiboMediumView.h"
#include "PiboPalette.h"
#include "PiboPlaceholderView.h"
#include "PiboSmallView.h"
#include "PiboWidgetView.h"
#include "ViewFixtures.h"
#include "ViewHarness.h"
#include "ui/TreeDump.h"

namespace {

using Family = ui::WidgetFamily;
using Content = PiboWidgetView::Content;
using Background = PiboWidgetView::Background;

// The five the widget supports and one it does not.
const Family allFamilies[] = {Family::systemSmall,          Family::systemMedium,
                              Family::systemLarge,          Family::accessoryCircular,
                              Family::accessoryRectangular, Family::accessoryInline};

// Without a record the entry holds a null pointer, which is how the widget view is told that there
// is no data.
PiboEntry entryAt(double date, bool withRecord) {
    return PiboEntry{foundation::Date(date),
                     withRecord ? std::make_shared<const PiboPayload>(fillingRecord()) : nullptr};
}

} // namespace

TEST(PiboWidgetView, FamilyTable) {
    struct Case {
        Family family;
        bool hasRecord;
        Content expected;
    };
    // A record changes the choice only for the system families; the lock-screen views are chosen
    // either way and handle a missing record themselves. The large family has no layout of its own
    // and takes the small one when there is a record.
    const Case cases[] = {
        {Family::accessoryCircular, false, Content::lockCircular},
        {Family::accessoryCircular, true, Content::lockCircular},
        {Family::accessoryRectangular, false, Content::lockRectangular},
        {Family::accessoryRectangular, true, Content::lockRectangular},
        {Family::accessoryInline, false, Content::lockInline},
        {Family::accessoryInline, true, Content::lockInline},
        {Family::systemSmall, false, Content::placeholder},
        {Family::systemMedium, false, Content::placeholder},
        {Family::systemLarge, false, Content::placeholder},
        {Family::systemMedium, true, Content::medium},
        {Family::systemSmall, true, Content::small},
        {Family::systemLarge, true, Content::small},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PiboWidgetView::content(c.family, c.hasRecord), c.expected)
            << ui::name(c.family) << " record " << c.hasRecord;
}

// The content table gives one placeholder for all system families, so its size is a separate
// decision, checked here for each family.
TEST(PiboWidgetView, PlaceholderIsMediumOnlyInTheMediumFamily) {
    for (Family f : allFamilies)
        EXPECT_EQ(PiboWidgetView::placeholderIsMedium(f), f == Family::systemMedium) << ui::name(f);
}

TEST(PiboWidgetView, LinkNowTruncatesTowardZeroWithinTheSigned64BitRange) {
    // 2^63 is a power of two, so the double holds it exactly. It is also the first value too large
    // for a signed 64-bit integer.
    constexpr double two63 = 9223372036854775808.0;
    struct Case {
        double date;
        std::optional<Instant> expected;
    };
    // The range is uneven: -2^63 fits and 2^63 does not. Doubles just below 2^63 are 1024 apart,
    // so the largest that fits is 9223372036854774784. Infinities, NaN and values beyond the ends
    // give no instant, because C++ leaves converting them to an integer undefined. Both -0.0 and
    // -0.5 give a plain 0.
    const Case cases[] = {
        {1000.9, 1000},
        {1767225600.0, 1767225600},
        {0.9, 0},
        {0.0, 0},
        {-0.0, 0},
        {-0.5, 0},
        {-1.5, -1},
        {-1767225600.25, -1767225600},
        {-two63, std::numeric_limits<Instant>::min()},
        {std::nextafter(two63, 0.0), 9223372036854774784},
        {two63, std::nullopt},
        {std::nextafter(-two63, -INFINITY), std::nullopt},
        {INFINITY, std::nullopt},
        {-INFINITY, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PiboWidgetView::linkNow(foundation::Date(c.date)), c.expected) << c.date;
}

TEST(PiboWidgetView, IdleRewardLinkText) {
    struct Case {
        Instant now;
        const char* expected;
    };
    // The number is printed in full decimal with its sign. The smallest value is worth its own
    // case, as its magnitude does not fit in the signed type and negating it first would overflow.
    const Case cases[] = {
        {1000, "pibowidget://open?to=idle_reward&n=1000"},
        {0, "pibowidget://open?to=idle_reward&n=0"},
        {-1, "pibowidget://open?to=idle_reward&n=-1"},
        {std::numeric_limits<Instant>::max(), "pibowidget://open?to=idle_reward&n=9223372036854775807"},
        {std::numeric_limits<Instant>::min(), "pibowidget://open?to=idle_reward&n=-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiboWidgetView::idleRewardLinkText(c.now), c.expected);
        // The text must also parse as a URL, since a link that does not parse could not be
        // attached to the widget.
        std::optional<foundation::URL> url = foundation::URL::fromString(c.expected);
        ASSERT_TRUE(url) << c.expected;
    }
}

TEST(PiboWidgetView, IdleRewardLinkCarriesTheEntrysInstant) {
    // The fraction is dropped, not rounded: 1000.9 gives n=1000.
    std::optional<foundation::URL> a = PiboWidgetView::idleRewardLink(foundation::Date(1000.9));
    std::optional<foundation::URL> b = PiboWidgetView::idleRewardLink(foundation::Date(1060));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->scheme(), "pibowidget");
    EXPECT_EQ(a->host(), "open");
    EXPECT_EQ(a->queryItem("to"), "idle_reward");
    EXPECT_EQ(a->queryItem("n"), "1000");
    // Two entries of one timeline: the same link but for the number.
    EXPECT_EQ(b->queryItem("to"), "idle_reward");
    EXPECT_EQ(b->queryItem("n"), "1060");
    // Before the reference date the number is negative and still truncates toward zero, so -1.5
    // gives -1.
    EXPECT_EQ(PiboWidgetView::idleRewardLink(foundation::Date(-1.5))->queryItem("n"), "-1");
    // A date with no 64-bit instant yields no link at all, rather than one with a made-up number.
    EXPECT_FALSE(PiboWidgetView::idleRewardLink(foundation::Date(INFINITY)));
}

TEST(PiboWidgetView, BackgroundByFamilyAlone) {
    struct Case {
        Family family;
        Background expected;
    };
    // The function takes no record, so a placeholder stands on the same background as the real
    // content. The unsupported large family is treated like the other system ones.
    const Case cases[] = {
        {Family::accessoryCircular, Background::accessoryBackdrop},
        {Family::accessoryRectangular, Background::clear},
        {Family::accessoryInline, Background::clear},
        {Family::systemSmall, Background::widgetBackground},
        {Family::systemMedium, Background::widgetBackground},
        {Family::systemLarge, Background::widgetBackground},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PiboWidgetView::background(c.family), c.expected) << ui::name(c.family);
}

// Both sides of the comparisons below load pictures and texts from the source tree, so the bundle
// path is set before each test.
class PiboWidgetViewLaidOut : public ::testing::Test {
  protected:
    void SetUp() override { harness::useSourceResources(); }
};

// The whole widget: the family's view as the family view itself would lay out, the idle-reward link,
// and the family's container background; with and without a record, in every family.
TEST_F(PiboWidgetViewLaidOut, ChoosesTheFamilyViewAndSetsLinkAndBackground) {
    // Lies between the record's start at 1000 and its full time at 1010, so the record is still
    // filling. The fraction makes the link show truncation: n=1003, not 1004.
    const double date = 1003.9;
    for (Family family : allFamilies) {
        for (bool withRecord : {false, true}) {
            SCOPED_TRACE(std::string(ui::name(family)) +
                         (withRecord ? " with a record" : " without a record"));
            const PiboEntry entry = entryAt(date, withRecord);
            const ui::Size size{170, 170};
            const ui::Environment env = harness::environment(family, date);
            // The widget is never told the family directly; it has to pick it up from the
            // environment that layOut() puts in force.
            ui::LayoutTree actual =
                harness::layOut([&] { return ui::View(PiboWidgetView(entry)); }, size, env);

            ASSERT_TRUE(actual.widgetURL);
            EXPECT_EQ(actual.widgetURL->absoluteString(), "pibowidget://open?to=idle_reward&n=1003");

            ASSERT_TRUE(actual.containerBackground);
            const ui::LayoutNode& background = *actual.containerBackground;
            // Which background belongs to the family is settled by the table test above. Here the
            // drawn node is checked against that answer.
            switch (PiboWidgetView::background(family)) {
            case Background::accessoryBackdrop:
                EXPECT_EQ(background.kind, ui::LayoutNode::Kind::accessoryWidgetBackground);
                break;
            case Background::clear:
                // std::get throws on the wrong alternative, so the node's kind is asserted before
                // its data is read.
                ASSERT_EQ(background.kind, ui::LayoutNode::Kind::color);
                // Clear is still a real background node, painted with a fully transparent colour,
                // and not an absent one.
                EXPECT_EQ(ui::hexColor(std::get<ui::Color>(
                              std::get<ui::LayoutNode::ShapeData>(background.data).paint)),
                          "#00000000");
                break;
            case Background::widgetBackground:
                ASSERT_EQ(background.kind, ui::LayoutNode::Kind::color);
                EXPECT_EQ(ui::hexColor(std::get<ui::Color>(
                              std::get<ui::LayoutNode::ShapeData>(background.data).paint)),
                          ui::hexColor(PiboPalette::widgetBackground()));
                break;
            }

            std::optional<PiboPayload> record;
            // Has to match the record made by entryAt(), with the same default times, or the two
            // trees would differ in their texts.
            if (withRecord) record = fillingRecord();
            const foundation::Date d(date);
            // Builds the view that the widget should have chosen. It runs inside layOut(), so it
            // sees the same environment as the widget did.
            auto familyView = [&]() -> ui::View {
                switch (PiboWidgetView::content(family, withRecord)) {
                case Content::lockCircular:
                    return PiboLockCircularView(record, d);
                case Content::lockRectangular:
                    return PiboLockRectangularView(record, d);
                case Content::lockInline:
                    return PiboLockInlineView(record, d);
                case Content::placeholder:
                    return PiboPlaceholderView(family == Family::systemMedium);
                // Medium and small dereference the record; the content table yields them only when
                // there is one.
                case Content::medium:
                    return PiboMediumView(*record, d);
                case Content::small:
                    return PiboSmallView(*record, d);
                }
                // No listed content reaches this line; it gives the function a return value on
                // every path.
                return ui::EmptyView();
            };
            ui::LayoutTree expected = harness::layOut(familyView, size, env);
            // The family view alone sets neither link nor background. Both were checked above, so
            // they are copied over to leave the content as the only possible difference in the
            // dumps.
            expected.widgetURL = actual.widgetURL;
            expected.containerBackground = actual.containerBackground;
            EXPECT_EQ(ui::treeJSON(actual, ui::name(family)), ui::treeJSON(expected, ui::name(family)));
        }
    }
}

// The view reads the family when its body is built, not when it is made.
TEST_F(PiboWidgetViewLaidOut, FamilyComesFromTheEnvironment) {
    const PiboEntry entry = entryAt(1003, false);
    // Made once, outside any environment scope, then laid out under two families. A family stored
    // at construction would give the same tree twice.
    const PiboWidgetView view(entry);
    ui::LayoutTree inline_ = harness::layOut([&] { return ui::View(view); }, {234, 26},
                                             harness::environment(Family::accessoryInline, 1003));
    ui::LayoutTree small = harness::layOut([&] { return ui::View(view); }, {158, 158},
                                           harness::environment(Family::systemSmall, 1003));
    EXPECT_EQ(inline_.containerBackground->kind, ui::LayoutNode::Kind::color);
    // Both dumps carry the same label, so it cannot be what makes them differ.
    EXPECT_NE(ui::treeJSON(inline_, "x"), ui::treeJSON(small, "x"));
    {
        // The scope covers just this block, so the family read here comes from it and not from the
        // layouts above.
        ui::EnvironmentScope scope(harness::environment(Family::accessoryCircular, 0));
        EXPECT_EQ(view.family(), Family::accessoryCircular);
    }
}
