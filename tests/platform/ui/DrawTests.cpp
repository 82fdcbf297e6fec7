/*
 * Checks what draw produces from a laid-out view: the order of the display items, their groups,
 * geometry and paint. Tests build a view, pass it through lay at a given widget size and draw the
 * resulting tree, then read items by index or pick out one kind with itemsOf. The timer and
 * backdrop tests feed their clock or widget family in through an Environment.
 */
#include <gtest/gtest.h>

#include "Support.h"

namespace ui {
namespace {

using namespace ui::test;

View box(double w, double h) {
    return View(Color::white).frame(w, h);
}

// Keeps the list's order and returns whole items rather than ops, so that group can be checked
// too. The pointers refer into list.items, so the list must outlive them; callers keep it in a
// named variable.
template <class Op> std::vector<const DisplayItem*> itemsOf(const DisplayList& list) {
    std::vector<const DisplayItem*> out;
    for (const auto& i : list.items)
        if (std::holds_alternative<Op>(i.op)) out.push_back(&i);
    return out;
}

// Accenting the VStack reaches the views inside it unless one opts out with false, and a fullColor
// image gets a group of its own. Views outside the stack stay standard, so the two backpack
// symbols land in different groups.
TEST(Draw, AccentableSubtreesAndFullColorImages) {
    View v = HStack({Text("plain"),
                     VStack({Text("accent"), Text("opted out").widgetAccentable(false),
                             Image::systemName("backpack")
                                 .widgetAccentedRenderingMode(WidgetAccentedRenderingMode::fullColor)})
                         .widgetAccentable(),
                     Image::systemName("backpack")});
    DisplayList list = draw(lay(v, {300, 100}));
    auto texts = itemsOf<DrawText>(list);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->group, DrawGroup::standard);
    EXPECT_EQ(texts[1]->group, DrawGroup::accent);
    EXPECT_EQ(texts[2]->group, DrawGroup::standard);
    auto images = itemsOf<DrawImage>(list);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->group, DrawGroup::fullColor);
    EXPECT_EQ(images[1]->group, DrawGroup::standard);
    const auto& symbol = std::get<DrawImage>(images[1]->op);
    EXPECT_EQ(symbol.path, "symbol:backpack");
    EXPECT_TRUE(symbol.isTemplate);
    EXPECT_EQ(symbol.tint, Color::white);
}

// The background fills the whole 100×100 widget, although the view it is attached to is a 10×10
// box centred at (100 - 10) / 2 = 45.
TEST(Draw, ContainerBackgroundComesFirstAndFlagged) {
    View v = box(10, 10).containerBackground(
        ContainerBackgroundPlacement::widget, Alignment::center,
        LinearGradient({Color::black, Color::white}, UnitPoint::center, UnitPoint::bottom));
    LayoutTree tree = lay(v, {100, 100});
    DisplayList list = draw(tree);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.size, (Size{100, 100}));
    EXPECT_TRUE(list.items[0].containerBackground);
    EXPECT_FALSE(list.items[1].containerBackground);
    const auto& fill = std::get<FillRect>(list.items[0].op);
    EXPECT_EQ(fill.rect, (Rect{0, 0, 100, 100}));
    const auto& g = std::get<LinearGradientPaint>(fill.paint);
    // Unit points scale with the filled rect: the centre is half of 100 on both axes, and the
    // bottom is (0.5, 1), hence (50, 100).
    EXPECT_EQ(g.start, (Point{50, 50}));
    EXPECT_EQ(g.end, (Point{50, 100}));
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[1].location, 1);
    EXPECT_EQ(std::get<FillRect>(list.items[1].op).rect, (Rect{45, 45, 10, 10}));
}

// Opacity is applied last, so its layer is outermost: it opens before the clip and closes after
// it. The 40-point box starts at (20 - 40) / 2 = -10 in its 20-point frame, and its rect stays
// whole because the clip does the cutting.
TEST(Draw, ClipsAndLayersWrapWhatTheyHold) {
    View v = box(40, 40).frame(20, 20).clipped().opacity(0.5);
    DisplayList list = draw(lay(v, {20, 20}));
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(std::get<PushLayer>(list.items[0].op).opacity, 0.5);
    EXPECT_EQ(std::get<PushClip>(list.items[1].op).rect, (Rect{0, 0, 20, 20}));
    EXPECT_EQ(std::get<FillRect>(list.items[2].op).rect, (Rect{-10, -10, 40, 40}));
    EXPECT_TRUE(std::holds_alternative<PopClip>(list.items[3].op));
    EXPECT_TRUE(std::holds_alternative<PopLayer>(list.items[4].op));
}

// At clock 1030 the interval from 1000 to 1120 is 30 / 120 = 0.25 done, so the bar fills 25 of 100
// points, or 75 when it counts down. The row without a tint expects the default colour.
TEST(Draw, TimerProgressFillsOrEmptiesByTheClock) {
    using foundation::Date;
    Environment env;
    env.renderClock = Date(1030);
    struct {
        bool countsDown;
        std::optional<Color> tint;
        double fillWidth;
        Color color;
    } table[] = {
        {false, std::nullopt, 25, Color::sRGB(0, 0.478, 1)},
        {true, Color::sRGB(1, 0, 0), 75, Color::sRGB(1, 0, 0)},
    };
    for (const auto& row : table) {
        View bar = ProgressView(foundation::DateInterval{Date(1000), Date(1120)}, row.countsDown)
                       .progressViewStyle(LinearProgressViewStyle());
        if (row.tint) bar = bar.tint(*row.tint);
        DisplayList list = draw(lay(bar, {100, 10}, env));
        auto capsules = itemsOf<FillCapsule>(list);
        // The track comes before the fill, so the fill is painted over it. Both are 4 points high,
        // centred in 10 at y = 3.
        ASSERT_EQ(capsules.size(), 2u);
        const auto& track = std::get<FillCapsule>(capsules[0]->op);
        const auto& fill = std::get<FillCapsule>(capsules[1]->op);
        EXPECT_EQ(track.rect, (Rect{0, 3, 100, 4}));
        EXPECT_DOUBLE_EQ(fill.rect.width, row.fillWidth);
        EXPECT_EQ(std::get<Color>(fill.paint), row.color);
    }
    // Full by value: the whole track is covered.
    DisplayList fullList = draw(lay(ProgressView(1.0, 1.0), {100, 10}));
    auto full = itemsOf<FillCapsule>(fullList);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_DOUBLE_EQ(std::get<FillCapsule>(full[1]->op).rect.width, 100);
}

// The value 0.4 in the range 0 to 1 sweeps 0.4 × 360 = 144 degrees. A stroke straddles its radius,
// so 72 / 2 - 6 / 2 = 33 puts its outer edge exactly on the widget's edge.
TEST(Draw, CapacityGaugeIsAClosedRingFromTwelveOClock) {
    View g = Gauge(0.4, {0, 1}, Image::systemName("backpack"),
                   Image::systemName("backpack.fill").font(Font::system(20)))
                 .gaugeStyle(GaugeStyle::accessoryCircularCapacity)
                 .widgetAccentable();
    DisplayList list = draw(lay(g, {72, 72}));
    auto arcs = itemsOf<StrokeArc>(list);
    ASSERT_EQ(arcs.size(), 2u);
    const auto& track = std::get<StrokeArc>(arcs[0]->op);
    const auto& value = std::get<StrokeArc>(arcs[1]->op);
    EXPECT_EQ(track.endDegrees - track.startDegrees, 360);
    EXPECT_EQ(value.startDegrees, 0);
    EXPECT_DOUBLE_EQ(value.endDegrees, 144);
    EXPECT_EQ(value.center, (Point{36, 36}));
    EXPECT_DOUBLE_EQ(value.lineWidth, 6);
    EXPECT_DOUBLE_EQ(value.radius, 33);
    EXPECT_LT(track.color.alpha, value.color.alpha);
    EXPECT_EQ(arcs[1]->group, DrawGroup::accent);
    // Only the current value shows, centred.
    auto images = itemsOf<DrawImage>(list);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(std::get<DrawImage>(images[0]->op).path, "symbol:backpack.fill");
    EXPECT_EQ(std::get<DrawImage>(images[0]->op).rect, (Rect{26, 26, 20, 20}));
}

// View and size are the same in every row, so the family alone decides the shape; the inline and
// small system families get no backdrop.
TEST(Draw, AccessoryBackdropByFamily) {
    struct {
        WidgetFamily family;
        std::size_t ellipses, capsules;
    } table[] = {
        {WidgetFamily::accessoryCircular, 1, 0},
        {WidgetFamily::accessoryRectangular, 0, 1},
        {WidgetFamily::accessoryInline, 0, 0},
        {WidgetFamily::systemSmall, 0, 0},
    };
    for (const auto& row : table) {
        Environment env;
        env.widgetFamily = row.family;
        DisplayList list = draw(lay(AccessoryWidgetBackground(), {72, 72}, env));
        EXPECT_EQ(itemsOf<FillEllipse>(list).size(), row.ellipses);
        EXPECT_EQ(itemsOf<FillCapsule>(list).size(), row.capsules);
    }
}

// Ten characters of 6 points need 60, but 30 points hold five: four letters and the ellipsis,
// which is one character in three UTF-8 bytes. The origin is on the baseline, 8 points below the
// top of the line.
TEST(Draw, TextIsDrawnOnItsBaselineAsFitted) {
    View v = Text("abcdefghij").font(size10).monospacedDigit().lineLimit(1);
    DisplayList list = draw(lay(v, {30, 10}));
    auto texts = itemsOf<DrawText>(list);
    ASSERT_EQ(texts.size(), 1u);
    const auto& t = std::get<DrawText>(texts[0]->op);
    EXPECT_EQ(t.text, "abcd\xE2\x80\xA6");
    EXPECT_EQ(t.origin, (Point{0, 8}));
    EXPECT_TRUE(t.font.monospacedDigit);
    EXPECT_EQ(t.color, Color::white);
}

} // namespace
} // namespace ui
