/*
 * Pins the palette to exact component values and checks that its accessors hand out lasting,
 * shared constants. The first two tests compare colours by value. The other two compare addresses,
 * since equal values alone would not show that repeated or concurrent reads reach one object.
 */
#include "PiboPalette.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

TEST(PiboPalette, TheSixColoursExactly) {
    struct Case {
        const char* name;
        const ui::Color& color;
        ui::Color expected;
    } cases[] = {
        {"widgetBackground", PiboPalette::widgetBackground(), {0.10, 0.13, 0.14, 1}},
        {"gold", PiboPalette::gold(), {1.00, 0.81, 0.29, 1}},
        {"progress", PiboPalette::progress(), {0.31, 0.79, 0.73, 1}},
        {"takeInk", PiboPalette::takeInk(), {0.17, 0.11, 0.00, 1}},
        {"secondaryText", PiboPalette::secondaryText(), {1, 1, 1, 0.75}},
        {"researchBar", PiboPalette::researchBar(), {0.08, 0.10, 0.11, 1}},
    };
    for (const Case& c : cases) {
        // Exact double comparisons: each component is the nearest double of its two-decimal value.
        EXPECT_EQ(c.color.red, c.expected.red) << c.name;
        EXPECT_EQ(c.color.green, c.expected.green) << c.name;
        EXPECT_EQ(c.color.blue, c.expected.blue) << c.name;
        EXPECT_EQ(c.color.alpha, c.expected.alpha) << c.name;
    }
}

TEST(PiboPalette, SrgbStoresAnOpaqueColour) {
    ui::Color c{0.5, 0.5, 0.5, 0.1};
    // The colour starts with alpha 0.1, so the expected 1 shows that srgb writes alpha and does
    // not keep the old one.
    PiboPalette::srgb(0.25, 0.5, 0.75, c);
    EXPECT_EQ(c, (ui::Color{0.25, 0.5, 0.75, 1}));
}

TEST(PiboPalette, EachReadGivesTheSameValue) {
    EXPECT_EQ(&PiboPalette::gold(), &PiboPalette::gold());
    EXPECT_NE(&PiboPalette::gold(), &PiboPalette::progress());
}

// Racing first reads all see one constant (run under ThreadSanitizer to check the initialisation).
TEST(PiboPalette, RacingFirstReadsSeeOneValue) {
    std::vector<const ui::Color*> seen(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &PiboPalette::researchBar(); });
    // Each thread writes its own element of a vector sized beforehand, so no lock is needed; the
    // joins make the writes visible before the set is counted.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(std::set<const ui::Color*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(*seen[0], (ui::Color{0.08, 0.10, 0.11, 1}));
}

} // namespace
