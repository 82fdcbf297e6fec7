// The views laid out on fixed metrics: which elements stand where, in which order and colour.
#include <gtest/gtest.h>

#include <optional>

#include "PiboChip.h"
#include "PiboGauge.h"
#include "PiboGoodsRow.h"
#include "PiboImage.h"
#include "PiboLockCircularView.h"
#include "PiboLockInlineView.h"
#include "PiboLockRectangularView.h"
#include "PiboMediumView.h"
#include "PiboPalette.h"
#include "PiboPlaceholderView.h"
#include "PiboResearchRow.h"
#include "PiboSceneImage.h"
#include "PiboSmallView.h"
#include "PiboTakeChip.h"
#include "ViewFixtures.h"
#include "ViewHarness.h"
#include "foundation/Locale.h"
#include "PiboL10n.h"

namespace {

using harness::Node;
using Kind = ui::LayoutNode::Kind;

// The expected coordinates below are worked out from these two sizes, for example 79 as the
// horizontal middle of the small widget and 134 as 158 less the 24-point research row.
const ui::Size kSmall{158, 158}, kMedium{338, 158};

// Fixes the two inputs that would otherwise vary between machines, the resources and the language,
// so that the tests can compare exact strings and frames.
class PiboLayout : public ::testing::Test {
protected:
    void SetUp() override {
        harness::useSourceResources();
        foundation::Locale::setPreferredLanguages(std::vector<std::string>{"en-US"});
    }
    // The preferred languages are static state shared by the whole process, so the override is
    // dropped here; otherwise en-US would leak into whichever test runs next.
    void TearDown() override { foundation::Locale::setPreferredLanguages(std::nullopt); }

    // The clock reaches the tree through the environment, while a view that shows an entry gets
    // its date through its constructor. The two are independent, so a test with a running timer
    // has to pass the same instant to both. The std::function converts whatever view type the
    // lambda returns to ui::View.
    static ui::LayoutTree lay(const std::function<ui::View()>& make, ui::Size size, ui::WidgetFamily family,
                              double clock, int system = 18) {
        return harness::layOut(make, size, harness::environment(family, clock, system));
    }
};

// Reduces nodes to their kinds so that a single comparison checks number, type and order together.
// Tests assert this before they index into the children, since a wrong count would make the
// indexing run out of bounds.
std::vector<Kind> kinds(const std::vector<const Node*>& nodes) {
    std::vector<Kind> out;
    for (const Node* n : nodes) out.push_back(n->kind);
    return out;
}

// The tolerance of 0.34 is just over a third of a point, so a coordinate rounded to thirds still
// passes. A null node ends only this helper, because ASSERT returns from the function it stands
// in; the calling test is marked as failed but goes on.
void expectFrame(const Node* n, ui::Rect r, const char* what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->frame.x, r.x, 0.34) << what;
    EXPECT_NEAR(n->frame.y, r.y, 0.34) << what;
    EXPECT_NEAR(n->frame.width, r.width, 0.34) << what;
    EXPECT_NEAR(n->frame.height, r.height, 0.34) << what;
}

// The fill of a capsule drawn as a background somewhere in the tree, in drawing order.
std::vector<ui::Color> capsuleFills(const Node& root) {
    std::vector<ui::Color> out;
    harness::walk(root, [&](const Node& n) {
        if (n.kind == Kind::capsule)
            if (const auto* c = std::get_if<ui::Color>(&std::get<ui::LayoutNode::ShapeData>(n.data).paint)) out.push_back(*c);
    });
    return out;
}

// ---- Pictures

TEST_F(PiboLayout, PicturesKeepTheirColoursFromSystem18On) {
    // 17 and 18 are the two sides of the switch. From 18 on the image is drawn in the fullColor
    // group and sits inside one anyView; on 17 it stays in the standard group with no wrapper.
    // Later tests run on the default of 18, which is why they expect an anyView as the picture
    // layer.
    for (int system : {17, 18}) {
        for (bool scene : {false, true}) {
            const ui::LayoutTree t = lay(
                [&] { return scene ? ui::View(PiboSceneImage(2).frame(100, 100)) : ui::View(PiboImage("pibo_widget_gold").frame(30, 30)); },
                {100, 100}, ui::WidgetFamily::systemSmall, 0, system);
            const std::vector<const Node*> images = harness::all(t.root, Kind::image);
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0]->group, system >= 18 ? ui::DrawGroup::fullColor : ui::DrawGroup::standard) << system;
            EXPECT_EQ(harness::all(t.root, Kind::anyView).size(), system >= 18 ? 1u : 0u) << system;
        }
    }
}

TEST_F(PiboLayout, FitShowsThePictureWholeAndFillCoversTheFrame) {
    // The scene pictures are 240 × 180.
    const ui::LayoutTree fit = lay([] { return PiboImage("pibo_widget_scene_1").frame(100, 100); }, {100, 100},
                                   ui::WidgetFamily::systemSmall, 0);
    // The width limits the scale: 100 / 240 makes the picture 75 high, and the 25 points left over
    // are split into 12.5 above and below.
    expectFrame(harness::all(fit.root, Kind::image).at(0), {0, 12.5, 100, 75}, "fit");
    const ui::LayoutTree fill = lay([] { return PiboSceneImage(0).frame(100, 100); }, {100, 100}, ui::WidgetFamily::systemSmall, 0);
    const Node* image = harness::all(fill.root, Kind::image).at(0);
    // The scene index counts from 0 but the resource names count from 1, so index 0 loads scene_1.
    EXPECT_EQ(harness::imageName(*image), "pibo_widget_scene_1");
    EXPECT_NEAR(image->frame.height, 100, 0.34);
    // To cover the frame the height sets the scale: 100 / 180 · 240 = 133.33. The node keeps this
    // full width and extends past the 100-point frame.
    EXPECT_NEAR(image->frame.width, 133.33, 0.34);
}

// ---- Components

TEST_F(PiboLayout, ChipAndGoodsRow) {
    // The text is given ready formatted, with its thousands separator, and is looked up again in
    // exactly that form.
    const ui::LayoutTree chip = lay([] { return PiboChip("pibo_widget_gold", "1,240"); }, {158, 40}, ui::WidgetFamily::systemSmall, 0);
    const Node* icon = harness::findImage(chip.root, "pibo_widget_gold");
    const Node* text = harness::findText(chip.root, "1,240");
    ASSERT_TRUE(icon && text);
    EXPECT_NEAR(icon->frame.width, 14, 0.34);
    EXPECT_NEAR(text->frame.x - icon->frame.maxX(), 3, 0.34);
    EXPECT_EQ(harness::text(*text).font, ui::Font::system(12, ui::Font::Weight::semibold));
    EXPECT_TRUE(harness::text(*text).drawnFont.monospacedDigit);
    EXPECT_EQ(harness::text(*text).color, ui::Color::white);
    // Asserted rather than expected, because the next line indexes the result and would read past
    // the end of an empty vector.
    ASSERT_EQ(capsuleFills(chip.root).size(), 1u);
    EXPECT_EQ(capsuleFills(chip.root)[0], ui::Color::black.opacity(0.55));
    // Paddings: leading 4, trailing 8, top and bottom 3, read off the capsule.
    const Node* pill = harness::all(chip.root, Kind::capsule).at(0);
    EXPECT_NEAR(icon->frame.x - pill->frame.x, 4, 0.34);
    EXPECT_NEAR(pill->frame.maxX() - text->frame.maxX(), 8, 0.34);
    EXPECT_NEAR(pill->frame.height, 3 + 14 + 3, 0.34); // the icon is the taller

    const ui::LayoutTree row = lay([] { return PiboGoodsRow("pibo_widget_exp", ""); }, {158, 40}, ui::WidgetFamily::systemSmall, 0);
    const Node* rowIcon = harness::findImage(row.root, "pibo_widget_exp");
    ASSERT_NE(rowIcon, nullptr); // an empty text still shows the icon
    EXPECT_NEAR(rowIcon->frame.width, 15, 0.34);
    EXPECT_TRUE(capsuleFills(row.root).empty());
}

// The neighbours in the stack reveal whether the chip counts as a child. If it were merely an
// empty view, the stack would put its spacing of 10 on both sides of it and the two squares would
// stand 20 apart.
TEST_F(PiboLayout, TakeChipWithAnEmptyTextIsNoViewAtAll) {
    const ui::LayoutTree empty = lay(
        [] {
            return ui::VStack(ui::HorizontalAlignment::center, 10,
                              {ui::View(ui::Color::white).frame(10, 10), PiboTakeChip(""), ui::View(ui::Color::white).frame(10, 10)});
        },
        {100, 100}, ui::WidgetFamily::systemSmall, 0);
    EXPECT_TRUE(capsuleFills(empty.root).empty());
    const std::vector<const Node*> colours = harness::all(empty.root, Kind::color);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NEAR(colours[1]->frame.y - colours[0]->frame.maxY(), 10, 0.34); // no space and no second spacing

    // Only the empty string suppresses the chip. A single space is a text like any other and gets
    // the gold pill with its paddings.
    const ui::LayoutTree blank = lay([] { return PiboTakeChip(" "); }, {100, 100}, ui::WidgetFamily::systemSmall, 0);
    ASSERT_EQ(capsuleFills(blank.root).size(), 1u);
    EXPECT_EQ(capsuleFills(blank.root)[0], PiboPalette::gold());
    const std::vector<const Node*> texts = harness::all(blank.root, Kind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(harness::text(*texts[0]).color, PiboPalette::takeInk());
    EXPECT_EQ(harness::text(*texts[0]).font, ui::Font::system(11, ui::Font::Weight::bold));
    // Paddings 9 and 4 around the text.
    const Node* pill = harness::all(blank.root, Kind::capsule).at(0);
    EXPECT_NEAR(texts[0]->frame.x - pill->frame.x, 9, 0.34);
    EXPECT_NEAR(texts[0]->frame.y - pill->frame.y, 4, 0.34);
}

TEST_F(PiboLayout, TakeChipKeepsItsSizeWhenTheRoomIsShort) {
    const std::string hint = "Collect the whole backpack now";
    const ui::LayoutTree t = lay([&] { return PiboTakeChip(hint).frame(60, 30); }, {60, 30}, ui::WidgetFamily::systemSmall, 0);
    const Node* text = harness::findText(t.root, hint);
    ASSERT_NE(text, nullptr);
    // The fixed metrics give 5.5 points for each character at 11 pt, so the 30 characters take 165
    // points although the frame offers 60. The pill grows with the text and overflows the frame as
    // well.
    EXPECT_NEAR(text->frame.width, hint.size() * 5.5, 0.34); // 11 pt, not shrunk or cut
    EXPECT_GT(harness::all(t.root, Kind::capsule).at(0)->frame.width, 60);
}

// Whether the gauge is gold depends on the flag passed in, not on the clock. The entry decides the
// state once, and the bar follows it even if the drawing happens later.
TEST_F(PiboLayout, GaugeStatesAndColours) {
    const PiboPayload p = fillingRecord(1000, 1010);
    const ui::LayoutTree filling = lay([&] { return PiboGauge(p, false).frame(100, 10); }, {100, 10}, ui::WidgetFamily::systemSmall, 1004);
    const Node* bar = harness::all(filling.root, Kind::progressView).at(0);
    const auto& data = std::get<ui::LayoutNode::ProgressData>(bar->data);
    EXPECT_EQ(data.tint, PiboPalette::progress());
    ASSERT_TRUE(data.fraction);
    // (1004 − 1000) / (1010 − 1000) = 0.4. The 1004 comes from the clock handed to the layout,
    // since the gauge itself is given no date.
    EXPECT_NEAR(*data.fraction, 0.4, 1e-9); // fills up over the period
    EXPECT_TRUE(harness::all(filling.root, Kind::text).empty());

    // An entry that still says filling after `full` keeps the progress colour.
    const ui::LayoutTree late = lay([&] { return PiboGauge(p, false).frame(100, 10); }, {100, 10}, ui::WidgetFamily::systemSmall, 2000);
    EXPECT_EQ(std::get<ui::LayoutNode::ProgressData>(harness::all(late.root, Kind::progressView).at(0)->data).tint,
              PiboPalette::progress());

    PiboPayload reversed = p;
    // With start 5000 behind full 1010 the period runs backwards, and a range built from it would
    // have its bounds in the wrong order. The full gauge therefore has to show a constant 1
    // without touching the dates, even with the clock at 0.
    reversed.start = 5000; // not read when full
    const ui::LayoutTree full = lay([&] { return PiboGauge(reversed, true).frame(100, 10); }, {100, 10}, ui::WidgetFamily::systemSmall, 0);
    const auto& fullData = std::get<ui::LayoutNode::ProgressData>(harness::all(full.root, Kind::progressView).at(0)->data);
    EXPECT_EQ(fullData.tint, PiboPalette::gold());
    ASSERT_TRUE(fullData.fraction);
    EXPECT_EQ(*fullData.fraction, 1.0);
}

// ---- Small view

TEST_F(PiboLayout, SmallViewWhileFilling) {
    const PiboPayload p = fillingRecord(1000, 1010);
    // The half second separates the two uses of the date: the stage works on the whole second
    // 1004, while the timer has to start from 1004.5.
    const ui::LayoutTree t = lay([&] { return PiboSmallView(p, foundation::Date(1004.5)); }, kSmall, ui::WidgetFamily::systemSmall, 1004.5);
    ASSERT_EQ(t.root.kind, Kind::zstack);
    const std::vector<const Node*> layers = harness::elementChildren(t.root);
    // The order of the children is the drawing order, back to front: the scene picture, then the
    // gradient that shades it, then the column of content.
    ASSERT_EQ(kinds(layers), (std::vector<Kind>{Kind::anyView, Kind::linearGradient, Kind::vstack}));
    // The marks for 1000..1010 are 1002, 1005 and 1007. Second 1004 has passed one of them, so the
    // stage is 1 and the picture is scene_2.
    EXPECT_EQ(harness::imageName(*harness::all(*layers[0], Kind::image).at(0)), "pibo_widget_scene_2");
    expectFrame(layers[1], {0, 0, 158, 158}, "shade");
    // A padding of 10 on each side leaves 158 − 20 = 138 points for the column, while picture and
    // shade run to the edges.
    expectFrame(layers[2], {10, 10, 138, 138}, "column");

    const std::vector<const Node*> column = harness::elementChildren(*layers[2]);
    // The two spacers take up the spare height, which pushes the chip row to the top and the timer
    // and bar to the bottom, with the heroine between them.
    ASSERT_EQ(kinds(column), (std::vector<Kind>{Kind::hstack, Kind::spacer, Kind::zstack, Kind::spacer, Kind::text, Kind::progressView}));
    EXPECT_NEAR(column[0]->frame.y, 10, 0.34);
    const Node* chipText = harness::findText(*column[0], "120");
    ASSERT_NE(chipText, nullptr);
    EXPECT_LT(chipText->frame.x, 40); // the chip keeps to the leading edge

    // Centred across the widget: (158 − 74) / 2 = 42. The y passed in is that of the surrounding
    // stack, so this checks that the heroine starts at its top, not where the spacers happen to
    // place it.
    expectFrame(harness::findImage(*column[2], "pibo_widget_pibo"), {42, column[2]->frame.y, 74, 74}, "heroine");
    EXPECT_TRUE(capsuleFills(*column[2]).empty()); // no take chip while filling

    const auto& timer = harness::text(*column[4]);
    ASSERT_TRUE(timer.timer);
    EXPECT_EQ(timer.timer->from.timeIntervalSince1970, 1004.5);
    EXPECT_EQ(timer.timer->to.timeIntervalSince1970, 1010);
    EXPECT_TRUE(timer.timer->countsDown);
    EXPECT_TRUE(timer.timer->showsHours);
    // The expected text comes from the same formatter with the clock at the start of the range, so
    // the test does not depend on how the remaining 5.5 seconds are written.
    EXPECT_EQ(timer.text, ui::timerText({foundation::Date(1004.5), foundation::Date(1010)}, std::nullopt, true, true,
                                        foundation::Date(1004.5)));
    EXPECT_EQ(timer.color, ui::Color::white);
    EXPECT_EQ(timer.font, ui::Font::system(17, ui::Font::Weight::bold));
    EXPECT_TRUE(timer.drawnFont.monospacedDigit);
    EXPECT_NEAR(column[4]->frame.x, 10, 0.34); // at the leading edge
    // Only a lower bound, because the spacer above the timer may stretch; 2 is the least gap it
    // may leave.
    EXPECT_GE(column[4]->frame.y - column[2]->frame.maxY(), 2 - 0.34);

    EXPECT_NEAR(column[5]->frame.x, 10, 0.34);
    EXPECT_NEAR(column[5]->frame.width, 138, 0.34);
    EXPECT_NEAR(column[5]->frame.y - column[4]->frame.maxY(), 4, 0.34);
    // The bar ends at 158 − 10, so the column fills its height down to the bottom padding.
    EXPECT_NEAR(column[5]->frame.maxY(), 148, 0.34);
}

TEST_F(PiboLayout, SmallViewWhenFull) {
    const PiboPayload p = fillingRecord(1000, 1010);
    // 1010 is the very second of full, the first one at which the view changes to its full state.
    const ui::LayoutTree t = lay([&] { return PiboSmallView(p, foundation::Date(1010)); }, kSmall, ui::WidgetFamily::systemSmall, 1010);
    const Node* status = harness::findText(t.root, "Backpack full!");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(harness::text(*status).color, PiboPalette::gold());
    EXPECT_EQ(harness::text(*status).font, ui::Font::system(13, ui::Font::Weight::bold));
    EXPECT_NEAR(status->frame.x, 10, 0.34);
    // Stage 4 selects the last picture, scene_5. The scene is the first image in the tree because
    // it is the rearmost layer.
    EXPECT_EQ(harness::imageName(*harness::all(t.root, Kind::image).at(0)), "pibo_widget_scene_5");

    const Node* take = harness::findText(t.root, "Collect");
    const Node* heroine = harness::findImage(t.root, "pibo_widget_pibo");
    ASSERT_TRUE(take && heroine);
    // Bottom-aligned with the heroine, then two points down (the offset moves the drawing only).
    EXPECT_NEAR(take->frame.maxY() + 4, heroine->frame.maxY() + 2, 0.34);
    EXPECT_NEAR(take->frame.x + take->frame.width / 2, 79, 0.34);
    // Capsules are collected in drawing order. The goods chip in the top row comes first and the
    // take chip after it, hence the last entry.
    EXPECT_EQ(capsuleFills(t.root).back(), PiboPalette::gold());
    EXPECT_EQ(std::get<ui::LayoutNode::ProgressData>(harness::all(t.root, Kind::progressView).at(0)->data).tint,
              PiboPalette::gold());

    PiboPayload noTake = p;
    // An empty take text removes the chip altogether, as in the component test, and leaves the
    // status and the rest of the full view in place.
    noTake.take = "";
    const ui::LayoutTree alone = lay([&] { return PiboSmallView(noTake, foundation::Date(1010)); }, kSmall, ui::WidgetFamily::systemSmall, 1010);
    EXPECT_EQ(capsuleFills(alone.root).size(), 1u); // the gold chip's pill only
}

// ---- Placeholder

TEST_F(PiboLayout, PlaceholderArrangements) {
    // The placeholder has no payload to take its texts from, so they come from the localisation,
    // read after SetUp has fixed the language.
    const PiboL10n::Texts en = PiboL10n::current();
    const ui::LayoutTree small = lay([] { return PiboPlaceholderView(false); }, kSmall, ui::WidgetFamily::systemSmall, 0);
    const std::vector<const Node*> layers = harness::elementChildren(small.root);
    // The veil is a flat colour instead of the gradient used by the small view, and it darkens the
    // whole picture evenly.
    ASSERT_EQ(kinds(layers), (std::vector<Kind>{Kind::anyView, Kind::color, Kind::vstack}));
    EXPECT_EQ(harness::imageName(*harness::all(*layers[0], Kind::image).at(0)), "pibo_widget_scene_1");
    expectFrame(layers[1], {0, 0, 158, 158}, "veil");
    EXPECT_EQ(std::get<ui::Color>(std::get<ui::LayoutNode::ShapeData>(layers[1]->data).paint), ui::Color::black.opacity(0.45));
    const Node* heroine = harness::findImage(small.root, "pibo_widget_pibo");
    ASSERT_NE(heroine, nullptr);
    EXPECT_NEAR(heroine->frame.width, 76, 0.34);
    // Centred: (158 − 76) / 2 = 41. The two texts below share the same axis at 79.
    EXPECT_NEAR(heroine->frame.x, 41, 0.34);
    const Node* name = harness::findText(small.root, en.name);
    const Node* start = harness::findText(small.root, en.start);
    ASSERT_TRUE(name && start);
    EXPECT_NEAR(name->frame.y - heroine->frame.maxY(), 4, 0.34);
    EXPECT_NEAR(start->frame.y - name->frame.maxY(), 3, 0.34);
    EXPECT_NEAR(name->frame.x + name->frame.width / 2, 79, 0.34);
    EXPECT_NEAR(start->frame.x + start->frame.width / 2, 79, 0.34);
    EXPECT_EQ(harness::text(*name).color, ui::Color::white);
    EXPECT_EQ(harness::text(*start).color, PiboPalette::gold());

    const ui::LayoutTree medium = lay([] { return PiboPlaceholderView(true); }, kMedium, ui::WidgetFamily::systemMedium, 0);
    const Node* big = harness::findImage(medium.root, "pibo_widget_pibo");
    const Node* mName = harness::findText(medium.root, en.name);
    const Node* mStart = harness::findText(medium.root, en.start);
    ASSERT_TRUE(big && mName && mStart);
    // Centred vertically, (158 − 96) / 2 = 31, with 18 points of leading space. The texts stand
    // beside the picture here instead of under it.
    expectFrame(big, {18, 31, 96, 96}, "medium heroine");
    // Both lines begin at 128, so they are aligned at their leading edge rather than centred on
    // each other.
    EXPECT_NEAR(mName->frame.x, 18 + 96 + 14, 0.34);
    EXPECT_NEAR(mStart->frame.x, 18 + 96 + 14, 0.34);
}

// ---- Research row

TEST_F(PiboLayout, ResearchRowCountdownAndLink) {
    const PiboPayload p = withResearch(fillingRecord(), 5000);
    // The date has a fraction so that the link and the timer can be told apart: the link carries
    // whole seconds, n=1000, while the timer starts from 1000.7.
    const ui::LayoutTree t = lay([&] { return PiboResearchRow(p, foundation::Date(1000.7)).frame(338, 24); }, {338, 24},
                                 ui::WidgetFamily::systemMedium, 1000.7);
    ASSERT_EQ(t.root.kind, Kind::link);
    EXPECT_EQ(std::get<ui::LayoutNode::LinkData>(t.root.data).url.absoluteString(), "pibowidget://open?to=guild_research&n=1000");
    // The link is the root and spans the full row, so a tap beside the texts counts as well.
    expectFrame(&t.root, {0, 0, 338, 24}, "link");
    const Node* icon = harness::findImage(t.root, "pibo_widget_research");
    // 10 points of leading padding, and (24 − 16) / 2 = 4 above the icon. The title then begins at
    // 10 + 16 + 5 = 31.
    expectFrame(icon, {10, 4, 16, 16}, "icon");
    const Node* title = harness::findText(t.root, "Lantern oil");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->frame.x, 31, 0.34);
    EXPECT_EQ(harness::text(*title).color, ui::Color::white);
    std::vector<const Node*> texts = harness::all(t.root, Kind::text);
    ASSERT_EQ(texts.size(), 2u);
    const auto& timer = harness::text(*texts[1]);
    ASSERT_TRUE(timer.timer);
    EXPECT_EQ(timer.timer->from.timeIntervalSince1970, 1000.7);
    EXPECT_EQ(timer.timer->to.timeIntervalSince1970, 5000);
    // 60 points wide, digits at its trailing edge, 12 points in from the row's end.
    EXPECT_NEAR(texts[1]->frame.maxX(), 326, 0.34);
}

TEST_F(PiboLayout, ResearchRowKeepsTheStatusAndCutsTheTitleInTheMiddle) {
    // The long name competes with the status for 200 points. The status has to win, so the title
    // is the text that gives way.
    PiboPayload p = withResearch(fillingRecord(), 5000, "A very long research name that cannot fit");
    p.research_done = "Research complete";
    // 6000 lies after the research end of 5000, so the row shows the text for completed research
    // in place of a timer.
    const ui::LayoutTree t = lay([&] { return PiboResearchRow(p, foundation::Date(6000)).frame(200, 24); }, {200, 24},
                                 ui::WidgetFamily::systemMedium, 6000);
    const Node* done = harness::findText(t.root, "Research complete");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(harness::text(*done).color, PiboPalette::gold());
    EXPECT_NEAR(done->frame.width, 17 * 6, 0.34); // natural size
    // The row's 12-point trailing padding gives 200 − 12 = 188, the same inset as for the
    // countdown.
    EXPECT_NEAR(done->frame.maxX(), 188, 0.34);
    // Taken by position, because the text drawn is the shortened one and no longer equals the name
    // in the payload.
    const Node* title = harness::all(t.root, Kind::text).at(0);
    const std::string shown = harness::text(*title).text;
    // The ellipsis takes several bytes in UTF-8 and find returns its first one. The check for a
    // remaining end must therefore add the whole length of the ellipsis, not 1.
    const std::size_t cut = shown.find("…");
    ASSERT_NE(cut, std::string::npos) << shown;
    EXPECT_GT(cut, 0u) << shown;                                 // keeps its start
    EXPECT_LT(cut + std::string("…").size(), shown.size()) << shown; // and its end
    EXPECT_EQ(shown.front(), 'A');
    EXPECT_EQ(shown.back(), 't');
    EXPECT_GE(done->frame.x - title->frame.maxX(), 6 - 0.34);
}

// ---- Medium view

TEST_F(PiboLayout, MediumViewWithResearch) {
    PiboPayload p = withResearch(fillingRecord(1000, 1010), 5000);
    const ui::LayoutTree t = lay([&] { return PiboMediumView(p, foundation::Date(1004)); }, kMedium, ui::WidgetFamily::systemMedium, 1004);
    const std::vector<const Node*> links = harness::all(t.root, Kind::link);
    ASSERT_EQ(links.size(), 1u);
    // The row lies along the bottom over the full width, and 158 − 24 = 134 points remain above
    // it.
    expectFrame(links[0], {0, 134, 338, 24}, "research row");
    const std::vector<const Node*> clips = harness::all(t.root, Kind::clip);
    ASSERT_EQ(clips.size(), 1u);
    // The picture is a square whose side is the height left over, so the research row makes it
    // narrower too and moves the column beside it to the left.
    expectFrame(clips[0], {0, 0, 134, 134}, "picture square");
    // Centred in the square, (134 − 84) / 2 = 25, and 8 points above its lower edge, which puts
    // the top at 42.
    expectFrame(harness::findImage(t.root, "pibo_widget_pibo"), {25, 134 - 8 - 84, 84, 84}, "heroine");

    const Node* title = harness::findText(t.root, "Misty Woods");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->frame.x, 134 + 12, 0.34);
    EXPECT_NEAR(title->frame.y, 5, 0.34);
    EXPECT_EQ(harness::text(*title).color, PiboPalette::secondaryText());
    const Node* remain = harness::findText(t.root, "Full in");
    ASSERT_NE(remain, nullptr);
    // The countdown row is the third hstack in tree order. A stack added in front of it shifts
    // this index, and the size check on the next line is there to catch that.
    const std::vector<const Node*> rowTexts = harness::all(*harness::all(t.root, Kind::hstack).at(2), Kind::text);
    ASSERT_EQ(rowTexts.size(), 2u);
    ASSERT_TRUE(harness::text(*rowTexts[1]).timer);
    // The remain label and the countdown share their first baseline.
    EXPECT_NEAR(harness::text(*rowTexts[0]).lines.at(0).origin.y, harness::text(*rowTexts[1]).lines.at(0).origin.y, 0.34);
    EXPECT_NEAR(rowTexts[1]->frame.y - title->frame.maxY(), 2, 0.34); // column spacing 2
    EXPECT_NEAR(rowTexts[1]->frame.x - rowTexts[0]->frame.maxX(), 5, 0.34);
    EXPECT_EQ(harness::text(*rowTexts[1]).font, ui::Font::system(20, ui::Font::Weight::bold));

    // Goods in the order gold, exp, ruby, 2 points apart.
    const Node* gold = harness::findImage(t.root, "pibo_widget_gold");
    const Node* exp = harness::findImage(t.root, "pibo_widget_exp");
    const Node* ruby = harness::findImage(t.root, "pibo_widget_ruby");
    ASSERT_TRUE(gold && exp && ruby);
    EXPECT_LT(gold->frame.y, exp->frame.y);
    EXPECT_LT(exp->frame.y, ruby->frame.y);
    // The goods start at 134 + 12, the same leading edge as the title.
    EXPECT_NEAR(gold->frame.x, 146, 0.34);
}

// Without the 24-point row the square takes the full height of 158, so the column starts at 170.
// The title also moves from 5 to 9 points below the top, as there is more height to spend.
TEST_F(PiboLayout, MediumViewWithoutResearch) {
    const PiboPayload p = fillingRecord(1000, 1010);
    const ui::LayoutTree t = lay([&] { return PiboMediumView(p, foundation::Date(1004)); }, kMedium, ui::WidgetFamily::systemMedium, 1004);
    EXPECT_TRUE(harness::all(t.root, Kind::link).empty());
    expectFrame(harness::all(t.root, Kind::clip).at(0), {0, 0, 158, 158}, "picture square");
    const Node* title = harness::findText(t.root, "Misty Woods");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->frame.x, 158 + 12, 0.34);
    EXPECT_NEAR(title->frame.y, 9, 0.34);
}

// The column is packed more tightly when the research row takes height away: 2 points between its
// rows instead of 3. The record is full in both passes, so the second row is the status text in
// each of them.
TEST_F(PiboLayout, MediumViewSpacingBetweenTheColumnsRows) {
    for (bool research : {false, true}) {
        PiboPayload p = fillingRecord(1000, 1010);
        if (research) p = withResearch(p, 5000);
        const ui::LayoutTree t = lay([&] { return PiboMediumView(p, foundation::Date(1010)); }, kMedium, ui::WidgetFamily::systemMedium, 1010);
        const Node* title = harness::findText(t.root, "Misty Woods");
        const Node* full = harness::findText(t.root, "Backpack full!");
        ASSERT_TRUE(title && full);
        EXPECT_EQ(harness::text(*full).color, PiboPalette::gold());
        EXPECT_NEAR(full->frame.y - title->frame.maxY(), research ? 2 : 3, 0.34) << research;
        const Node* bar = harness::all(t.root, Kind::progressView).at(0);
        EXPECT_NEAR(bar->frame.y - full->frame.maxY(), research ? 2 : 3, 0.34) << research;
        // The take chip under the heroine, two points down.
        const Node* take = harness::findText(t.root, "Collect");
        const Node* heroine = harness::findImage(t.root, "pibo_widget_pibo");
        ASSERT_TRUE(take && heroine);
        EXPECT_NEAR(take->frame.y - 4 - heroine->frame.maxY(), 2, 0.34);
    }
}

TEST_F(PiboLayout, MediumViewFullWithoutATakeTextLeavesTheHeroineAlone) {
    PiboPayload p = fillingRecord(1000, 1010);
    p.take = "";
    const ui::LayoutTree t = lay([&] { return PiboMediumView(p, foundation::Date(1010)); }, kMedium, ui::WidgetFamily::systemMedium, 1010);
    // The small view still has one pill left in this state, but the goods here have no background,
    // so no capsule remains.
    EXPECT_TRUE(capsuleFills(t.root).empty());
    // The heroine keeps the place she has with a chip: (158 − 84) / 2 = 37 across and 158 − 8 − 84
    // = 66 down.
    expectFrame(harness::findImage(t.root, "pibo_widget_pibo"), {37, 158 - 8 - 84, 84, 84}, "heroine");
}

TEST_F(PiboLayout, MediumViewBadgeWhileTheUpgradeRuns) {
    PiboPayload p = fillingRecord(1000, 1010);
    p.upgrade_end = 1005;
    p.badge = "UPGRADING";
    // The two instants lie on either side of the limit. The end is exclusive: the badge shows at
    // 1004 and is gone at 1005, the second at which the upgrade ends. The backpack is still
    // filling at both, so nothing else adds a capsule.
    for (double now : {1004.0, 1005.0}) {
        const ui::LayoutTree t = lay([&] { return PiboMediumView(p, foundation::Date(now)); }, kMedium, ui::WidgetFamily::systemMedium, now);
        const Node* badge = harness::findText(t.root, "UPGRADING");
        if (now < 1005) {
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(harness::text(*badge).color, PiboPalette::gold());
            EXPECT_EQ(harness::text(*badge).font, ui::Font::system(9, ui::Font::Weight::bold));
            // Beside the title (which the row may cut to make room), 5 points on.
            const Node* title = harness::all(t.root, Kind::text).at(0);
            EXPECT_EQ(harness::text(*title).color, PiboPalette::secondaryText());
            // The first 5 is the badge's own leading padding, which leads from its text to the
            // edge of its pill; the second is the gap between that edge and the title.
            EXPECT_NEAR(badge->frame.x - 5 - title->frame.maxX(), 5, 0.34);
            EXPECT_EQ(capsuleFills(t.root).at(0), PiboPalette::gold().opacity(0.2));
        } else {
            EXPECT_EQ(badge, nullptr);
            EXPECT_TRUE(capsuleFills(t.root).empty());
        }
    }
}

// ---- Lock screen

TEST_F(PiboLayout, CircularGauge) {
    struct Case {
        std::optional<PiboPayload> payload;
        double now, fraction;
        const char* symbol;
    } cases[] = {
        {fillingRecord(1000, 1010), 1004.9, 0.4, "backpack"},
        {fillingRecord(1000, 1010), 1010, 1, "backpack.fill"},
        {std::nullopt, 1004, 0, "backpack"},
    };
    // Without a payload the gauge is still drawn, empty and with the outlined symbol, so the place
    // on the lock screen does not go blank.
    for (const Case& c : cases) {
        const ui::LayoutTree t = lay([&] { return PiboLockCircularView(c.payload, foundation::Date(c.now)); }, {72, 72},
                                     ui::WidgetFamily::accessoryCircular, c.now);
        const std::vector<const Node*> gauges = harness::all(t.root, Kind::gauge);
        ASSERT_EQ(gauges.size(), 1u);
        EXPECT_DOUBLE_EQ(std::get<ui::LayoutNode::GaugeData>(gauges[0]->data).fraction, c.fraction);
        EXPECT_EQ(gauges[0]->group, ui::DrawGroup::accent);
        const Node* symbol = harness::findImage(t.root, c.symbol);
        ASSERT_NE(symbol, nullptr) << c.symbol;
        // The symbols are system images, in contrast to the pictures loaded from the widget's own
        // resources.
        EXPECT_TRUE(std::get<ui::LayoutNode::ImageData>(symbol->data).system);
    }
}

TEST_F(PiboLayout, InlineLine) {
    const PiboL10n::Texts en = PiboL10n::current();
    PiboPayload emptyFull = fillingRecord(1000, 1010);
    // An empty status does not fall back to the name or to a timer. The label keeps an empty text
    // beside the filled symbol, which is why the loop still finds exactly one text.
    emptyFull.full_text = "";
    struct Case {
        std::optional<PiboPayload> payload;
        double now;
        std::string text;
        const char* symbol;
        bool timer;
    } cases[] = {
        {fillingRecord(1000, 1010), 1009.0, "", "backpack", true},
        {fillingRecord(1000, 1010), 1000.7, "", "backpack", true},
        {fillingRecord(1000, 1010), 1010, "Backpack full!", "backpack.fill", false},
        {emptyFull, 1010, "", "backpack.fill", false},
        {std::nullopt, 1010, en.name, "backpack", false},
    };
    for (const Case& c : cases) {
        const ui::LayoutTree t = lay([&] { return PiboLockInlineView(c.payload, foundation::Date(c.now)); }, {234, 26},
                                     ui::WidgetFamily::accessoryInline, c.now);
        ASSERT_EQ(harness::all(t.root, Kind::label).size(), 1u);
        const std::vector<const Node*> texts = harness::all(t.root, Kind::text);
        ASSERT_EQ(texts.size(), 1u);
        // For a running entry the clock equals the start of the range, so the expected text shows
        // the full remaining time, for example 9.3 seconds' worth at 1000.7.
        const std::string expected =
            c.timer ? ui::timerText({foundation::Date(c.now), foundation::Date(1010)}, std::nullopt, true, true, foundation::Date(c.now))
                    : c.text;
        EXPECT_EQ(harness::text(*texts[0]).text, expected);
        EXPECT_EQ(harness::text(*texts[0]).timer.has_value(), c.timer);
        if (c.timer) {
            // The start is compared with the unrounded date; with 1000.7 in the table a start cut
            // to 1000 would fail here.
            EXPECT_EQ(harness::text(*texts[0]).timer->from.timeIntervalSince1970, c.now);
        }
        EXPECT_NE(harness::findImage(t.root, c.symbol), nullptr) << c.symbol;
    }
}

TEST_F(PiboLayout, RectangularStates) {
    const PiboL10n::Texts en = PiboL10n::current();
    const ui::Size size{160, 72};
    // Returns pointers into the tree, so each tree is kept in a local variable for as long as its
    // rows are used.
    auto rows = [](const ui::LayoutTree& t) { return harness::elementChildren(t.root); };

    const ui::LayoutTree none = lay([] { return PiboLockRectangularView(std::nullopt, foundation::Date(0)); }, size,
                                    ui::WidgetFamily::accessoryRectangular, 0);
    ASSERT_EQ(none.root.kind, Kind::vstack);
    // Without a payload there are just two rows, the header and the invitation to start; gauge and
    // goods need a record.
    ASSERT_EQ(kinds(rows(none)), (std::vector<Kind>{Kind::hstack, Kind::text}));
    const Node* header = harness::findText(*rows(none)[0], en.name);
    ASSERT_NE(header, nullptr);
    // Only the header's text and icon belong to the accent group. The rows below stay in the
    // standard group, so the system can tint the two parts differently.
    EXPECT_EQ(header->group, ui::DrawGroup::accent);
    EXPECT_EQ(harness::all(*rows(none)[0], Kind::image).at(0)->group, ui::DrawGroup::accent);
    EXPECT_EQ(rows(none)[1]->group, ui::DrawGroup::standard);
    EXPECT_EQ(harness::text(*rows(none)[1]).text, en.start);
    EXPECT_EQ(harness::text(*rows(none)[1]).font, ui::Font::system(16, ui::Font::Weight::bold, ui::Font::Design::rounded));
    EXPECT_NEAR(rows(none)[0]->frame.x, 0, 0.34);

    const PiboPayload p = fillingRecord(1000, 1010);
    const ui::LayoutTree full = lay([&] { return PiboLockRectangularView(p, foundation::Date(1010)); }, size,
                                    ui::WidgetFamily::accessoryRectangular, 1010);
    // When full, the second row is plain text and the third lists the goods side by side.
    ASSERT_EQ(kinds(rows(full)), (std::vector<Kind>{Kind::hstack, Kind::text, Kind::hstack}));
    EXPECT_EQ(harness::text(*rows(full)[1]).text, "Backpack full!");
    const Node* gold = harness::findImage(*rows(full)[2], "pibo_widget_gold");
    const Node* exp = harness::findImage(*rows(full)[2], "pibo_widget_exp");
    ASSERT_TRUE(gold && exp);
    EXPECT_LT(gold->frame.x, exp->frame.x);
    EXPECT_EQ(gold->group, ui::DrawGroup::standard); // drawn directly, no accented mode
    EXPECT_NEAR(rows(full)[1]->frame.y - rows(full)[0]->frame.maxY(), 1, 0.34);

    const ui::LayoutTree filling = lay([&] { return PiboLockRectangularView(p, foundation::Date(1004.5)); }, size,
                                       ui::WidgetFamily::accessoryRectangular, 1004.5);
    // While filling, the second row pairs the label with the timer and the third pairs the bar
    // with the gold amount. The exp icon is left out because the bar needs the width.
    ASSERT_EQ(kinds(rows(filling)), (std::vector<Kind>{Kind::hstack, Kind::hstack, Kind::hstack}));
    EXPECT_NE(harness::findText(*rows(filling)[1], "Full in"), nullptr);
    const std::vector<const Node*> texts = harness::all(*rows(filling)[1], Kind::text);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(harness::text(*texts[1]).timer);
    EXPECT_EQ(harness::text(*texts[1]).timer->from.timeIntervalSince1970, 1004.5);
    EXPECT_EQ(harness::text(*texts[1]).font, ui::Font::system(20, ui::Font::Weight::bold, ui::Font::Design::rounded));
    EXPECT_NE(harness::text(*texts[0]).color, harness::text(*texts[1]).color); // remain in the secondary style
    ASSERT_EQ(harness::all(*rows(filling)[2], Kind::progressView).size(), 1u);
    EXPECT_NE(harness::findText(*rows(filling)[2], "120"), nullptr);
    EXPECT_EQ(harness::findImage(*rows(filling)[2], "pibo_widget_exp"), nullptr);
    // Starts at 1 to skip the header, whose nodes are accented. The walk visits nested nodes too,
    // since a single accented descendant would be tinted with the header.
    for (std::size_t i = 1; i < 3; ++i)
        harness::walk(*rows(filling)[i], [](const Node& n) { EXPECT_EQ(n.group, ui::DrawGroup::standard); });
}

} // namespace
