/*
 * Checks the widget's configuration in two forms: the typed one that its body builds, and the
 * erased one that a host gets through the bundle. The display name and description follow the
 * preferred languages, a setting shared by the whole process, so a test that checks texts sets it
 * before it evaluates a body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "PiboWidgetBundle.h"
#include "foundation/Locale.h"

namespace {

using widgetkit::WidgetFamily;

// Compared as a whole vector, so the order of the families counts as well as their presence.
const std::vector<WidgetFamily> kFamilies{WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                          WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular,
                                          WidgetFamily::accessoryInline};

// Each test sets the languages it needs; the process's environment comes back afterwards.
class PiboWidgetBundleTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends a test early. No value lifts the setting, whereas an empty
    // list is a setting of its own, used below for a user without preferred languages.
    void TearDown() override { foundation::Locale::setPreferredLanguages(std::nullopt); }
};

} // namespace

// Checked while compiling, so a widget that no longer meets the concept or names another provider
// stops the build.
static_assert(widgetkit::Widget<PiboBackpackWidget>);
static_assert(std::is_same_v<PiboBackpackWidget::Configuration::Provider, PiboProvider>);

TEST_F(PiboWidgetBundleTest, TheBundleHoldsOneWidgetOfItsKind) {
    std::vector<widgetkit::AnyWidget> widgets = PiboWidgetBundle().body();
    ASSERT_EQ(widgets.size(), 1u);
    widgetkit::AnyWidgetConfiguration configuration = widgets.front().body();
    // WidgetKit ties placed widgets and reload requests to this string, so changing it would cut
    // off the ones already in use.
    EXPECT_EQ(configuration.kind, "PiboBackpackWidget");
    EXPECT_EQ(configuration.supportedFamilies, kFamilies);
    EXPECT_TRUE(configuration.contentMarginsDisabled);

    EXPECT_EQ(PiboBackpackWidget().kind, "PiboBackpackWidget");
    EXPECT_EQ(PiboBackpackWidget().kind.size(), 18u);
}

TEST_F(PiboWidgetBundleTest, ConfigurationOfTheWidget) {
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{"en-US"});
    const PiboBackpackWidget widget;
    PiboBackpackWidget::Configuration configuration = widget.body();
    EXPECT_EQ(configuration.kind(), widget.kind);
    // The five families in order; no large home-screen size.
    EXPECT_EQ(configuration.families(), kFamilies);
    EXPECT_TRUE(configuration.areContentMarginsDisabled());
    EXPECT_EQ(configuration.displayName(), "Pibo's Backpack");
    EXPECT_EQ(configuration.descriptionText(), "See the rewards Pibo gathers while exploring.");
}

TEST_F(PiboWidgetBundleTest, TextsFollowThePreferredLanguages) {
    struct Case {
        std::vector<std::string> languages;
        const char* name;
        const char* description;
    };
    // The first language with a translation wins, even behind an unknown one, and English serves
    // when none matches or the list is empty.
    const Case cases[] = {
        {{"ko-KR"}, "피보의 배낭", "피보가 탐험하며 모은 보상을 확인해요."},
        {{}, "Pibo's Backpack", "See the rewards Pibo gathers while exploring."},
        {{"xx-YY", "tlh"}, "Pibo's Backpack", "See the rewards Pibo gathers while exploring."},
        {{"xx-YY", "ko-KR"}, "피보의 배낭", "피보가 탐험하며 모은 보상을 확인해요."},
    };
    for (const Case& c : cases) {
        foundation::Locale::setPreferredLanguages(c.languages);
        PiboBackpackWidget::Configuration typed = PiboBackpackWidget().body();
        EXPECT_EQ(typed.displayName(), c.name);
        EXPECT_EQ(typed.descriptionText(), c.description);
        // What the host receives through the bundle.
        widgetkit::AnyWidgetConfiguration erased = PiboWidgetBundle().body().front().body();
        EXPECT_EQ(erased.displayName, c.name);
        EXPECT_EQ(erased.description, c.description);
    }
}

// The host keeps the widget and evaluates its body again: a change of language between two
// evaluations shows at the second.
TEST_F(PiboWidgetBundleTest, EachEvaluationReadsTheLanguagesOfThatMoment) {
    // Fetched before a language is set, so texts stored when the widget was built would fail the
    // expectations below.
    widgetkit::AnyWidget widget = PiboWidgetBundle().body().front();
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{"ko-KR"});
    EXPECT_EQ(widget.body().displayName, "피보의 배낭");
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{"en-GB"});
    widgetkit::AnyWidgetConfiguration second = widget.body();
    EXPECT_EQ(second.displayName, "Pibo's Backpack");
    EXPECT_EQ(second.description, "See the rewards Pibo gathers while exploring.");
}

TEST_F(PiboWidgetBundleTest, ContentClosureHoldsExactlyTheEntry) {
    PiboBackpackWidget::Configuration configuration = PiboBackpackWidget().body();
    auto record = std::make_shared<const PiboPayload>();
    // One entry has no record and the other has one. Both dates have a fraction and one is
    // negative, so any rounding on the way to the view would show.
    for (const PiboEntry& entry :
         {PiboEntry{foundation::Date(1000.25), nullptr}, PiboEntry{foundation::Date(-1.5), record}}) {
        PiboWidgetView view = configuration.content()(entry);
        EXPECT_EQ(view.entry.date, entry.date);
        EXPECT_EQ(view.entry.payload, entry.payload); // the same shared record, not a copy
    }
}
