// Text fitting (wrap, shrink, truncate) and timer texts, on fixed metrics (size 10: 6 × 10 per character).
#include <gtest/gtest.h>

#include "Support.h"

namespace ui {
namespace {

using namespace ui::test;

// One row of the fitting table. The view is offered the given width and a height of 100, and the
// rest is what layout must make of it: the text of each drawn line with any ellipsis in it, and
// the resulting frame.
struct FitCase {
    std::string name;
    View view;
    double width;
    std::vector<std::string> lines;
    double fontSize; // as drawn
    Size size;
};

// The cases show the order of the three steps. Ten characters at size 10 are 60 wide, so a width
// of 45 asks for a scale of 45 / 60 = 0.75, which the 0.5 minimum permits: size 7.5. With a
// minimum of 0.8 the size stops at 8, where a character is 4.8 wide. Six of them fit in 30, so
// five letters and the ellipsis remain, 28.8 wide.
TEST(Text, FitsByWrappingThenShrinkingThenTruncating) {
    // Fixing the font here gives each character the round 6 × 10 that the expected sizes rest on.
    // The ellipsis, three bytes in UTF-8, counts as one such character.
    auto t = [](std::string s) { return Text(std::move(s)).font(size10); };
    std::vector<FitCase> cases = {
        {"fits as it is", t("abcde").lineLimit(1), 30, {"abcde"}, 10, {30, 10}},
        {"shrinks to fit one line",
         t("abcdefghij").lineLimit(1).minimumScaleFactor(0.5),
         45,
         {"abcdefghij"},
         7.5,
         {45, 7.5}},
        {"shrinks no further than the minimum, then truncates",
         t("abcdefghij").lineLimit(1).minimumScaleFactor(0.8),
         30,
         {"abcde\xE2\x80\xA6"},
         8,
         {28.8, 8}},
        {"truncates at the tail by default",
         t("abcdefghij").lineLimit(1),
         30,
         {"abcd\xE2\x80\xA6"},
         10,
         {30, 10}},
        {"middle truncation keeps both ends",
         t("abcdefghij").lineLimit(1).truncationMode(TruncationMode::middle),
         30,
         {"ab\xE2\x80\xA6ij"},
         10,
         {30, 10}},
        {"head truncation",
         t("abcdefghij").lineLimit(1).truncationMode(TruncationMode::head),
         30,
         {"\xE2\x80\xA6ghij"},
         10,
         {30, 10}},
        {"no line limit wraps at spaces", t("aa bb cc"), 30, {"aa bb", "cc"}, 10, {30, 20}},
        {"one line cuts before the space",
         t("aa bb cc").lineLimit(1),
         30,
         {"aa b\xE2\x80\xA6"},
         10,
         {30, 10}},
        {"the last allowed line is truncated",
         t("aa bb cc dd ee").lineLimit(2),
         30,
         {"aa bb", "cc d\xE2\x80\xA6"},
         10,
         {30, 20}},
        {"a word wider than the line breaks between characters",
         t("abcdefgh"),
         30,
         {"abcde", "fgh"},
         10,
         {30, 20}},
        {"fixedSize never truncates",
         t("abcdefghij").lineLimit(1).fixedSize(),
         30,
         {"abcdefghij"},
         10,
         {60, 10}},
        {"an empty text takes no space", t(""), 30, {}, 10, {0, 0}},
        {"a blank is as wide as its space", t(" ").lineLimit(1).fixedSize(), 30, {" "}, 10, {6, 10}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tallest expected text is two lines, 20 points, so a height of 100 does not limit any
        // case and the width alone decides.
        LayoutTree tree = lay(c.view, {c.width, 100});
        auto e = elements(tree.root);
        // ASSERT leaves the test at once, so e[0] below is read only when the element exists.
        ASSERT_EQ(e.size(), 1u);
        const auto& d = textOf(*e[0]);
        std::vector<std::string> lines;
        for (const auto& l : d.lines)
            lines.push_back(l.text);
        // Compares the number of lines too: the empty text must give no line at all, not one empty
        // line.
        EXPECT_EQ(lines, c.lines);
        EXPECT_DOUBLE_EQ(d.drawnFont.font.size, c.fontSize);
        // A width of 28.8 lies between the thirds 28.67 and 29, so the frame cannot match it
        // exactly. The tolerance is just over one third.
        EXPECT_NEAR(e[0]->frame.width, c.size.width, 0.34); // snapped to thirds of a point
        EXPECT_NEAR(e[0]->frame.height, c.size.height, 0.34);
    }
}

// At a width of 30 the text wraps into "aa bb", 30 wide, and "cc", 12 wide. The second line has 18
// points to spare: none go before it when leading, 9 when centred, 18 when trailing. The first
// line fills the width, so its x is 0 in each row.
TEST(Text, MultilineAlignmentPlacesLinesInTheFrame) {
    struct {
        TextAlignment alignment;
        double secondLineX;
    } table[] = {{TextAlignment::leading, 0}, {TextAlignment::center, 9}, {TextAlignment::trailing, 18}};
    for (const auto& row : table) {
        LayoutTree tree = lay(Text("aa bb cc").font(size10).multilineTextAlignment(row.alignment), {30, 100});
        // The vector from elements() is gone after this statement, but its pointers lead into
        // tree, which lives on, so d stays valid.
        const auto& d = textOf(*elements(tree.root)[0]);
        ASSERT_EQ(d.lines.size(), 2u);
        EXPECT_DOUBLE_EQ(d.lines[0].origin.x, 0);
        EXPECT_DOUBLE_EQ(d.lines[1].origin.x, row.secondLineX);
        // Two lines are 20 high and centred in 100, so they start at 40. The second begins at 50
        // and has its baseline 8 lower, at 58.
        EXPECT_DOUBLE_EQ(d.lines[1].origin.y, 50 - 10 + 10 + 8); // second line's baseline, text centred
    }
}

// Only the stack is given a colour, so the texts show what they inherit and what their own
// modifiers change.
TEST(Text, MonospacedDigitSetsTabularFiguresAndSecondaryIsDimmed) {
    Color gold = Color::sRGB(1, 0.81, 0.29);
    LayoutTree tree = lay(HStack({Text("12").monospacedDigit(),
                                  Text("x").foregroundStyle(HierarchicalShapeStyle::secondary), Text("y")})
                              .foregroundStyle(gold),
                          {100, 20});
    auto e = elements(tree.root);
    // The stack comes first, as parents precede children, and the three texts follow at indices 1
    // to 3.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_TRUE(textOf(*e[1]).drawnFont.monospacedDigit);
    // The digit setting stays with the text it was put on and does not reach a sibling.
    EXPECT_FALSE(textOf(*e[3]).drawnFont.monospacedDigit);
    // The secondary style is derived from the inherited gold, at 0.6 of its opacity, and is not a
    // fixed grey.
    EXPECT_EQ(textOf(*e[2]).color, gold.opacity(0.6));
    EXPECT_EQ(textOf(*e[3]).color, gold);
    // The tree is a temporary here and lives to the end of the full expression, so the colour has
    // to be read within the same statement.
    EXPECT_EQ(textOf(*elements(lay(Text("w"), {50, 50}).root)[0]).color, Color::white); // widgets are dark
}

TEST(Timer, Formats) {
    using foundation::Date;
    struct Row {
        double from, to;
        // Empty while the timer runs. When set, it takes the place of the clock: paused at 40 of
        // 100 there are 60 seconds left, whatever the clock says.
        std::optional<double> pause;
        bool countsDown, showsHours;
        double clock;
        const char* text;
    } rows[] = {
        {0, 3599, {}, true, true, 0, "59:59"},
        {0, 3600, {}, true, true, 0, "1:00:00"},
        {0, 3600, {}, true, true, 1, "59:59"},
        {0, 3723, {}, true, true, 0, "1:02:03"},
        {0, 5, {}, true, true, 0, "0:05"},
        {0, 5, {}, true, true, 5, "0:00"},
        {0, 5, {}, true, true, 1e9, "0:00"},               // stops at the end
        {0, 5400, {}, true, false, 0, "90:00"},            // minutes run past 60
        {0, 90000, {}, true, true, 0, "25:00:00"},         // hours keep growing
        {1000.7, 5000, {}, true, true, 1000.7, "1:06:40"}, // a countdown shows the seconds still to go
        {1000.7, 5000, {}, true, true, 1001, "1:06:39"},
        {0, 300, {}, false, true, -5, "0:00"}, // counting up starts at 0:00
        {0, 300, {}, false, true, 30.9, "0:30"},
        {0, 300, {}, false, true, 1000, "5:00"}, // and stops at the length
        {0, 100, 40, true, true, 60, "1:00"},    // frozen at the pause time
        {10, 5, {}, true, true, 0, "0:00"},      // a reversed interval shows nothing left
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::optional<Date> pause;
        if (r.pause) pause = Date(*r.pause);
        EXPECT_EQ(timerText({Date(r.from), Date(r.to)}, pause, r.countsDown, r.showsHours, Date(r.clock)),
                  r.text);
    }
}

// Digit "1" is half as wide as the others, as in a proportional face.
class NarrowOne : public FixedMetricsTextMeasurer {
  protected:
    // A font with monospaced digits takes the base width for "1" as well. That difference lets a
    // test tell which kind of digits a width was measured with.
    double advance(char32_t c, const FontSpec& f) const override {
        return c == U'1' && !f.monospacedDigit ? 0.3 : FixedMetricsTextMeasurer::advance(c, f);
    }
};

// A timer's frame is sized for its longest text, not the current one, so that its neighbours do
// not move as it runs. Were the narrow "1" measured, "1:00:05" would be 39 wide and not 42.
TEST(Timer, WidthStaysStableWhileItRuns) {
    NarrowOne text;
    FixedImageMeasurer images;
    View timer = Text(foundation::DateInterval{foundation::Date(0), foundation::Date(3605)}).font(size10);
    std::vector<double> widths;
    // These clocks give texts of different lengths: 1:00:05, 59:55, 10:05, 0:01 and, past the end,
    // 0:00.
    for (double clock : {0.0, 10.0, 3000.0, 3604.5, 4000.0}) {
        Environment env;
        // The time comes from the environment, so the result does not depend on when the test
        // runs.
        env.renderClock = foundation::Date(clock);
        LayoutTree tree = layout(timer, {200, 20}, env, text, images);
        const LayoutNode& n = *elements(tree.root)[0];
        widths.push_back(n.frame.width);
        EXPECT_EQ(textOf(n).text,
                  timerText({foundation::Date(0), foundation::Date(3605)}, {}, true, true, env.renderClock));
    }
    // "1:00:05" at the widest digits: seven characters of 6 points.
    for (double w : widths)
        EXPECT_DOUBLE_EQ(w, 42);
}

// At 65 of 125 seconds, 60 are left. The node holds that text for the clock and also the
// interval's end, from which a later text can be worked out.
TEST(Timer, DumpedTextIsWhatIsDrawnAtTheClock) {
    Environment env;
    env.renderClock = foundation::Date(65);
    View v = Text(foundation::DateInterval{foundation::Date(0), foundation::Date(125)}).font(size10);
    LayoutTree tree = lay(v, {100, 20}, env);
    const LayoutNode& n = *elements(tree.root)[0];
    EXPECT_EQ(textOf(n).text, "1:00");
    ASSERT_TRUE(textOf(n).timer);
    EXPECT_EQ(textOf(n).timer->to.timeIntervalSince1970, 125);
}

} // namespace
} // namespace ui
