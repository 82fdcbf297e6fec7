// Several threads make the first reads of the language table and of the palette colours at the same
// moment: each value is built once, and every thread sees the same object with the same contents.
// Run under the `tsan` preset, a racy initialisation is reported as a data race.
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>
#include <vector>

#include "PiboL10n.h"
#include "PiboPalette.h"

namespace {

constexpr int kThreads = 8;

using ColorRead = const ui::Color& (*)();
constexpr std::array<ColorRead, 6> kColors = {
    &PiboPalette::widgetBackground, &PiboPalette::gold,          &PiboPalette::progress,
    &PiboPalette::takeInk,          &PiboPalette::secondaryText, &PiboPalette::researchBar,
};

struct Seen {
    const void* table = nullptr;
    std::size_t rows = 0;
    PiboL10n::Texts japanese;
    std::array<const ui::Color*, kColors.size()> colorAddresses{};
    std::array<ui::Color, kColors.size()> colors{};
};

} // namespace

TEST(FirstUse, RacingFirstReadsSeeOneValue) {
    std::vector<Seen> seen(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            Seen& s = seen[i];
            // Half the threads begin with the colours, so that both first reads race with each other too.
            auto readColors = [&] {
                for (std::size_t c = 0; c < kColors.size(); ++c) {
                    s.colorAddresses[c] = &kColors[c]();
                    s.colors[c] = *s.colorAddresses[c];
                }
            };
            if (i % 2) readColors();
            const auto& table = PiboL10n::table();
            s.table = &table;
            s.rows = table.size();
            s.japanese = PiboL10n::texts("ja");
            if (i % 2 == 0) readColors();
        });
    }
    for (auto& t : threads) t.join();

    const Seen& first = seen.front();
    EXPECT_EQ(first.rows, 13u);
    EXPECT_FALSE(first.japanese.name.empty());
    EXPECT_NE(first.japanese, PiboL10n::texts("en"));
    EXPECT_EQ(first.colors[1], ui::Color::sRGB(1.00, 0.81, 0.29));
    EXPECT_EQ(first.colors[4], ui::Color::white.opacity(0.75));
    for (int i = 1; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].table, first.table);
        EXPECT_EQ(seen[i].rows, first.rows);
        EXPECT_EQ(seen[i].japanese, first.japanese);
        EXPECT_EQ(seen[i].colorAddresses, first.colorAddresses);
        EXPECT_EQ(seen[i].colors, first.colors);
    }
}
