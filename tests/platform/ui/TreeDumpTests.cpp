/*
 * Checks the JSON written for a laid-out tree. Each test builds a view, lays it out through lay()
 * on fixed metrics, and passes the tree to treeJSON together with a family name. One test compares
 * a whole document; the others look for fragments and print the full JSON when one is absent.
 * Since the metrics are fixed, the frames in the expected strings can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "ui/TreeDump.h"

namespace ui {
namespace {

using namespace ui::test;

// The string must be a valid URL, because the result is dereferenced at once.
foundation::URL url(const char* s) {
    return *foundation::URL::fromString(s);
}

// The text is 12 × 10 and the image 10 × 10, so the stack is 12 × 20. Centred in 20 it starts at x
// = 4, and the image, 2 narrower than the stack, at x = 5.
TEST(TreeDump, HasTheDocumentedShape) {
    View v = VStack(HorizontalAlignment::center, 0,
                    {Text("ab").font(Font::system(10, Font::Weight::bold)),
                     Image::systemName("backpack").font(size10)})
                 .widgetURL(url("app://x?n=1"))
                 .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::black);
    LayoutTree tree = lay(v, {20, 20});
    // The adjacent literals join into one string, so key order, number format and the absence of
    // spaces are all part of the check.
    EXPECT_EQ(
        treeJSON(tree, name(WidgetFamily::systemSmall)),
        R"({"family":"systemSmall","size":[20,20],"url":"app://x?n=1",)"
        R"("background":{"type":"Color","frame":[0,0,20,20],"color":"#000000ff","children":[]},)"
        R"("root":{"type":"VStack","frame":[4,0,12,20],"children":[)"
        R"({"type":"Text","frame":[4,0,12,10],"text":"ab","font":{"size":10,"weight":"bold","design":"default"},"color":"#ffffffff","children":[]},)"
        R"({"type":"Image","frame":[5,10,10,10],"name":"backpack","system":true,"children":[]}]}})");
}

// The timer "1:30" is 24 × 10, and 28 × 14 with its padding. With the bar of 4 and the gauge of 10
// the stack is 28 high, so it starts at y = 6 in 40, the bar at 20 and the gauge at 24.
TEST(TreeDump, TimersLinksGaugesBackgroundsAndNulls) {
    Environment env;
    env.renderClock = foundation::Date(30);
    View timer = Text(foundation::DateInterval{foundation::Date(0), foundation::Date(120)}).font(size10);
    View v = VStack(
        HorizontalAlignment::center, 0,
        {Link(url("app://row"), timer.padding(2).background(Capsule().fill(Color::white.opacity(0.5)))),
         ProgressView(foundation::DateInterval{foundation::Date(0), foundation::Date(120)}, false),
         Gauge(0.25, {0, 1}, EmptyView(), EmptyView()).frame(10, 10)});
    std::string json = treeJSON(lay(v, {40, 40}, env), "accessoryRectangular");
    EXPECT_NE(json.find(R"("url":null,"background":null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"type":"Link","frame":[6,6,28,14],"url":"app://row","children":[{"type":"Text")"),
              std::string::npos)
        << json;
    // The capsule backs the padded text: it is the text's first child.
    EXPECT_NE(
        json.find(
            R"("timer":{"from":0,"to":120,"countsDown":true,"showsHours":true},"children":[{"type":"Capsule","frame":[6,6,28,14],"color":"#ffffff80","children":[]}])"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("text":"1:30")"), std::string::npos) << json;
    // This interval counts up, so 30 of 120 seconds give 0.25.
    EXPECT_NE(json.find(R"({"type":"ProgressView","frame":[0,20,40,4],"value":0.25,"children":[]})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"type":"Gauge","frame":[15,24,10,10],"value":0.25,"children":[]})"),
              std::string::npos)
        << json;
}

TEST(TreeDump, EscapesTextAndNamesFamilies) {
    std::string json = treeJSON(lay(Text("a\"b\\c\n\x01"), {200, 50}), "accessoryInline");
    EXPECT_NE(json.find(R"("text":"a\"b\\c\n\u0001")"), std::string::npos) << json;
    // STREQ compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(name(WidgetFamily::systemMedium), "systemMedium");
    EXPECT_STREQ(name(WidgetFamily::accessoryCircular), "accessoryCircular");
    EXPECT_STREQ(name(WidgetFamily::accessoryRectangular), "accessoryRectangular");
    EXPECT_STREQ(name(WidgetFamily::accessoryInline), "accessoryInline");
    EXPECT_STREQ(name(WidgetFamily::systemLarge), "systemLarge");
    // Channels are rounded to the nearest byte: 0.81 × 255 = 206.55 gives cf, 0.29 × 255 = 73.95
    // gives 4a, and the alpha 0.2 gives 33.
    EXPECT_EQ(hexColor(Color::sRGB(1, 0.81, 0.29, 0.2)), "#ffcf4a33");
}

// The font keeps the size that was asked for, 10, and the shrinking appears apart from it as 45 /
// 60 = 0.75. A text drawn at full size has no "scale" key, as the whole document in the first test
// shows.
TEST(TreeDump, ShrunkTextsShowTheirScale) {
    std::string json =
        treeJSON(lay(Text("abcdefghij").font(size10).lineLimit(1).minimumScaleFactor(0.5), {45, 20}), "x");
    EXPECT_NE(json.find(R"("font":{"size":10,"weight":"regular","design":"default"},"scale":0.75)"),
              std::string::npos)
        << json;
}

} // namespace
} // namespace ui
