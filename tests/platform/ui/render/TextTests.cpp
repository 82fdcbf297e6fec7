/*
 * Exercises text shaping and measuring through Pango with real fonts: glyph coverage, family
 * choice, widths, font metrics, break offsets and use from several threads. Tests that need a font
 * build it with spec() and pass it to makeLayout, resolvedFamily or a PangoTextMeasurer. Most
 * width checks compare two measurements instead of naming a fixed width, so they state relations
 * that must hold between weights, digits and sizes. Family names and break offsets are compared
 * with exact values.
 */
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "ui/render/Text.h"

namespace ui::render {
namespace {

// With the defaults, spec(12) is regular weight, standard design and the face's own digit widths.
FontSpec spec(double size, Font::Weight weight = Font::Weight::regular, Font::Design design = Font::Design::standard,
              bool monospacedDigit = false) {
    return FontSpec{Font::system(size, weight, design), monospacedDigit};
}

// The coverage, weight, digit and metrics tests loop over this list, so a design missing here goes
// unchecked by them.
const Font::Design designs[] = {Font::Design::standard, Font::Design::rounded};

TEST(TextCoverage, EveryLanguageShowsRealGlyphs) {
    const char* texts[] = {
        "피보의 배낭", "バックパック", "皮波的背包", "查看皮波在探險中收集的獎勵。", "กระเป๋าเป้ของ พิโบ", "Рюкзак Пибо",
        "Bắt đầu Phiêu lưu", "✓", "Pibo’s Backpack…",
    };
    for (Font::Design design : designs) {
        for (Font::Weight weight : {Font::Weight::regular, Font::Weight::bold}) {
            for (const char* text : texts) {
                LayoutPtr layout = makeLayout(text, spec(16, weight, design));
                // Pango counts the characters for which no font, fallbacks included, had a glyph.
                // Zero means nothing is drawn as a placeholder box.
                EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0)
                    << text << " design " << int(design) << " weight " << int(weight);
            }
        }
    }
}

TEST(TextFaces, StandardAndRoundedResolveToTheirOwnFaces) {
    EXPECT_EQ(resolvedFamily(spec(12)), "Inter");
    EXPECT_EQ(resolvedFamily(spec(12, Font::Weight::black)), "Inter");
    EXPECT_EQ(resolvedFamily(spec(12, Font::Weight::bold, Font::Design::rounded)), "Quicksand");
    // Light and medium carry their weight in the family name, while bold stays under plain
    // Quicksand.
    EXPECT_EQ(resolvedFamily(spec(12, Font::Weight::light, Font::Design::rounded)), "Quicksand Light");
    EXPECT_EQ(resolvedFamily(spec(12, Font::Weight::medium, Font::Design::rounded)), "Quicksand Medium");
}

TEST(TextWeights, HeavierIsWider) {
    PangoTextMeasurer measurer;
    for (Font::Design design : designs) {
        const double regular = measurer.measure("Backpack full", spec(14, Font::Weight::regular, design)).width;
        const double bold = measurer.measure("Backpack full", spec(14, Font::Weight::bold, design)).width;
        // The margin fails a bold that silently resolves to the regular face: a regular width of
        // 100 needs a bold above 102.
        EXPECT_GT(bold, regular * 1.02) << int(design);
    }
    const double thin = measurer.measure("Backpack full", spec(14, Font::Weight::ultraLight)).width;
    const double black = measurer.measure("Backpack full", spec(14, Font::Weight::black)).width;
    EXPECT_GT(black, thin * 1.05);
}

TEST(TextDigits, MonospacedDigitGivesEqualAdvances) {
    PangoTextMeasurer measurer;
    for (Font::Design design : designs) {
        for (Font::Weight weight : {Font::Weight::regular, Font::Weight::semibold, Font::Weight::bold, Font::Weight::black}) {
            const FontSpec tabular = spec(20, weight, design, true);
            const double zero = measurer.measure("0", tabular).width;
            for (char digit = '1'; digit <= '9'; ++digit)
                EXPECT_DOUBLE_EQ(measurer.measure(std::string(1, digit), tabular).width, zero) << digit << int(design);
            // So a running timer keeps its width.
            EXPECT_DOUBLE_EQ(measurer.measure("1:11:11", tabular).width, measurer.measure("0:48:04", tabular).width);
            // The face's own digits are proportional, and letters keep their widths.
            const FontSpec proportional = spec(20, weight, design);
            // Shows that the flag does the work; a face whose digits were already equal would pass
            // the checks above without it.
            EXPECT_LT(measurer.measure("1", proportional).width, measurer.measure("0", proportional).width);
            EXPECT_DOUBLE_EQ(measurer.measure("Rm", tabular).width, measurer.measure("Rm", proportional).width);
        }
    }
}

TEST(TextMetrics, AscentAndDescentAreTheFontsNotTheTexts) {
    PangoTextMeasurer measurer;
    for (Font::Design design : designs) {
        const TextMetrics latin = measurer.measure("abc", spec(17, Font::Weight::regular, design));
        // At size 17 the bounds are an ascent above 11.9, a descent above 1.7 and a height below
        // 27.2.
        EXPECT_GT(latin.ascent, 17 * 0.7);
        EXPECT_GT(latin.descent, 17 * 0.1);
        EXPECT_LT(latin.height(), 17 * 1.6);
        // Empty text, other scripts, descenders and tall accents must all report exactly the Latin
        // values, so line height does not shift with content or a fallback font.
        for (const char* text : {"", "피보", "กระเป๋า", "gjpqy", "ÉÅ"}) {
            const TextMetrics other = measurer.measure(text, spec(17, Font::Weight::regular, design));
            EXPECT_EQ(other.ascent, latin.ascent) << text;
            EXPECT_EQ(other.descent, latin.descent) << text;
        }
    }
    EXPECT_EQ(measurer.measure("", spec(17)).width, 0);
}

TEST(TextMetrics, WidthScalesWithSize) {
    // Unhinted, so a layout in points holds at every drawing scale.
    PangoTextMeasurer measurer;
    const TextMetrics small = measurer.measure("Remain 4:32 피보", spec(10, Font::Weight::semibold));
    const TextMetrics large = measurer.measure("Remain 4:32 피보", spec(30, Font::Weight::semibold));
    // The tolerance leaves room for Pango rounding lengths to its integer units, 1024 to the point
    // or pixel.
    EXPECT_NEAR(large.width / small.width, 3.0, 1e-3);
    EXPECT_NEAR(large.ascent / small.ascent, 3.0, 1e-3);
    EXPECT_NE(small.width, std::floor(small.width)); // fractional advances are kept
}

TEST(TextMetrics, InvalidUtf8IsMeasuredNotRejected) {
    PangoTextMeasurer measurer;
    // The bytes 0xff and 0xfe never occur in valid UTF-8. The strict comparison requires them to
    // add width, so dropping them or cutting the text there fails.
    EXPECT_GT(measurer.measure("ab\xff\xfe", spec(12)).width, measurer.measure("ab", spec(12)).width);
}

TEST(TextBoundaries, GraphemeClusters) {
    struct Case {
        const char* text;
        std::vector<std::size_t> expected;
    };
    // Offsets count UTF-8 bytes and include both ends, so empty text gives a single 0. In the
    // accent case e takes one byte and the accent two, which puts the next boundary at 3.
    const Case cases[] = {
        {"", {0}},
        {"abc", {0, 1, 2, 3}},
        {"e\xcc\x81x", {0, 3, 4}},          // e + combining acute accent is one cluster
        {"피보", {0, 3, 6}},                 // precomposed Hangul
        {"\xe1\x84\x91\xe1\x85\xa1x", {0, 6, 7}}, // conjoining jamo make one syllable
        {"กี", {0, 6}},                      // Thai consonant with its vowel mark
        {"\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7!", {0, 8, 9}}, // a flag: two regional indicators
    };
    PangoTextMeasurer measurer;
    for (const Case& c : cases) EXPECT_EQ(measurer.graphemeBoundaries(c.text), c.expected) << c.text;
}

TEST(TextBoundaries, LineBreakOpportunities) {
    struct Case {
        const char* text;
        std::vector<std::size_t> expected;
    };
    // An offset is where the next line would start, after the space: "ab cd" gives 3, the index of
    // c. The start and end of the text are not listed, so a single word gives nothing.
    const Case cases[] = {
        {"", {}},
        {"word", {}},
        {"ab cd", {3}},
        {"Rewards of Pibo", {8, 11}},
        {"皮波的", {3, 6}}, // between ideographs
    };
    PangoTextMeasurer measurer;
    for (const Case& c : cases) EXPECT_EQ(measurer.lineBreaks(c.text), c.expected) << c.text;
}

TEST(TextThreads, ConcurrentMeasuringAgreesWithOneThread) {
    // One const measurer is shared by all the threads, so this covers concurrent calls on the same
    // object.
    const PangoTextMeasurer measurer;
    const char* texts[] = {"Bắt đầu Phiêu lưu", "피보의 배낭", "12:34", "กระเป๋าเป้ของ พิโบ"};
    std::vector<double> expected;
    for (const char* text : texts) expected.push_back(measurer.measure(text, spec(13, Font::Weight::bold)).width);
    // Each thread writes only its own slot, so the counts need no lock. The size also sets the
    // number of threads.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        // The index is copied because the loop changes it; the rest is captured by reference and
        // outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                for (std::size_t i = 0; i < std::size(texts); ++i) {
                    if (measurer.measure(texts[i], spec(13, Font::Weight::bold)).width != expected[i]) ++mismatches[t];
                }
            }
        });
    }
    // Joining comes before the counts are read, and destroying a thread that is still joinable
    // would terminate the program.
    for (auto& thread : threads) thread.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

} // namespace
} // namespace ui::render
