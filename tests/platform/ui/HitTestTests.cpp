/*
 * Checks which URL a tap at a point opens. Views carrying links and widget URLs are laid out
 * first, and hitTest looks the point up in the finished tree, so drawn positions and clips count
 * as well as the nesting of the views.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "ui/HitTest.h"

namespace ui {
namespace {

using namespace ui::test;

// The result is dereferenced directly, so s must be a valid URL.
foundation::URL url(const char* s) {
    return *foundation::URL::fromString(s);
}
View box(double w, double h) {
    return View(Color::white).frame(w, h);
}

TEST(HitTest, InnermostLinkElseTheWidgetURL) {
    // [outer link: [inner link 20×20][20×20]] [plain 40×20] [link 10×20, drawn 10 pt to the left, over the
    // plain box].
    View v = HStack(VerticalAlignment::center, 0,
                    {Link(url("app://outer"), HStack(VerticalAlignment::center, 0,
                                                     {Link(url("app://inner"), box(20, 20)), box(20, 20)})),
                     box(40, 20), Link(url("app://moved"), box(10, 20)).offset(-10, 0)})
                 .widgetURL(url("app://widget"));
    // The moved link has its place at 80 to 90 but is drawn at 70 to 80, so x = 75 opens it and x
    // = 85 falls through to the widget URL. Right and bottom edges are exclusive: x = 20 is past
    // the inner link, and y = 20 is outside the widget.
    LayoutTree tree = lay(v, {90, 20});
    struct {
        Point p;
        const char* expected; // nullptr: nothing opens
    } table[] = {
        {{5, 5}, "app://inner"},  {{19.9, 19.9}, "app://inner"},
        {{20, 5}, "app://outer"}, {{45, 5}, "app://widget"},
        {{75, 5}, "app://moved"}, {{85, 5}, "app://widget"},
        {{-1, 5}, nullptr},       {{5, 20}, nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.p.x << "," << row.p.y);
        std::optional<foundation::URL> got = hitTest(tree, row.p);
        if (!row.expected) {
            EXPECT_FALSE(got);
        } else {
            // Ends the test before the dereference below if nothing was hit.
            ASSERT_TRUE(got);
            EXPECT_EQ(got->absoluteString(), row.expected);
        }
    }
}

TEST(HitTest, OutermostWidgetURLWinsAndNoneGivesNothing) {
    // The modifier applied last is the outermost one.
    View v = box(10, 10).widgetURL(url("app://inner")).widgetURL(url("app://outer"));
    EXPECT_EQ(hitTest(lay(v, {10, 10}), {5, 5})->absoluteString(), "app://outer");
    EXPECT_FALSE(hitTest(lay(box(10, 10).widgetURL(std::nullopt), {10, 10}), {5, 5}));
}

TEST(HitTest, ClippedAwayLinksTakeNoTaps) {
    // Top leading alignment puts the 40-point link at 0 to 40, so x = 15 is inside its frame but
    // beyond the 10-point clip, and the widget URL answers instead.
    View v = ZStack(Alignment::topLeading, {Link(url("app://wide"), box(40, 10))})
                 .frame(10, 10, Alignment::topLeading)
                 .clipped();
    LayoutTree tree =
        lay(HStack(VerticalAlignment::center, 0, {v, box(30, 10)}).widgetURL(url("app://w")), {40, 10});
    EXPECT_EQ(hitTest(tree, {5, 5})->absoluteString(), "app://wide");
    EXPECT_EQ(hitTest(tree, {15, 5})->absoluteString(), "app://w");
}

} // namespace
} // namespace ui
