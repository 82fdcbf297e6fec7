// Layout rules as tables of {view, widget size, expected element frames} on fixed metrics: every code
// point 0.6 × the font size wide, lines 1 × the size tall (at size 10: 6 × 10 per character).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Support.h"

namespace ui {
namespace {

using namespace ui::test;

struct Expected {
    std::string type;
    // In widget coordinates, not relative to the parent element.
    Rect frame;
};

// One row of the table. Rows are written as brace lists, so the order of the fields matters. The
// size is that of the widget, in which the root view is centred.
struct Case {
    std::string name;
    View view;
    Size size;
    std::vector<Expected> frames; // the elements in order, parents first
};

Text text(std::string s) {
    return Text(std::move(s));
}
View box(double w, double h) {
    return View(Color::white).frame(w, h);
}

// Builds the table that FramesFollowTheFrameworkRules walks through. Modifiers such as frame,
// padding and offset are not elements and so have no entry among the expected frames; they show in
// the positions and sizes of the views they wrap.
std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"equal shares after spacing: (620 - 20) / 3",
                 HStack(VerticalAlignment::center, 10, {Color::white, Color::black, Color::white}),
                 {620, 100},
                 {{"HStack", {0, 0, 620, 100}},
                  {"Color", {0, 0, 200, 100}},
                  {"Color", {210, 0, 200, 100}},
                  {"Color", {420, 0, 200, 100}}}});
    // The white view is served first with half of 150 and takes 75; the black one is then offered
    // 75 but insists on 100. The sum of 175 overflows, and the leading frame pins the stack at x =
    // 0, where centring would start it at -12.5.
    c.push_back({"least flexible first: maxWidth 100 and minWidth 100 in 150 give 75 + 100",
                 HStack(VerticalAlignment::center, 0,
                        {View(Color::white).frame(FrameBounds{.maxWidth = 100}),
                         View(Color::black).frame(FrameBounds{.minWidth = 100})})
                     .frame(150, 50, Alignment::leading),
                 {150, 50},
                 {{"HStack", {0, 0, 175, 50}}, {"Color", {0, 0, 75, 50}}, {"Color", {75, 0, 100, 50}}}});
    // The second text is offered 90 less the 6 points of the first one's ellipsis and takes its
    // full 60. The 30 left over hold five characters of the first.
    c.push_back({"layout priority is served first, leaving the lower group its minimum",
                 HStack(VerticalAlignment::center, 0,
                        {text("aaaaaaaaaa").font(size10).lineLimit(1),
                         text("bbbbbbbbbb").font(size10).lineLimit(1).layoutPriority(1)}),
                 {90, 10},
                 {{"HStack", {0, 0, 90, 10}}, {"Text", {0, 0, 30, 10}}, {"Text", {30, 0, 60, 10}}}});
    // An equal share would be 30 each. The short text can vary only between 6 and 24, the long one
    // between 6 and 60, so the short one goes first, takes 24 and leaves 36. The order of serving
    // does not change the order of placing.
    c.push_back(
        {"without priority the less flexible text is served first",
         HStack(VerticalAlignment::center, 0,
                {text("aaaaaaaaaa").font(size10).lineLimit(1), text("bbbb").font(size10).lineLimit(1)}),
         {60, 10},
         {{"HStack", {0, 0, 60, 10}}, {"Text", {0, 0, 36, 10}}, {"Text", {36, 0, 24, 10}}}});
    // 50 + 8 + 50 = 108 exceeds the widget by 8, and the centred stack sticks out by 4 at each
    // end. A spacer in an HStack has no height, so it sits at the middle, y = 10.
    c.push_back({"a spacer keeps its default minimum of 8 when there is no room",
                 HStack(VerticalAlignment::center, 0, {box(50, 20), Spacer(), box(50, 20)}),
                 {100, 20},
                 {{"HStack", {-4, 0, 108, 20}},
                  {"Color", {-4, 0, 50, 20}},
                  {"Spacer", {46, 10, 8, 0}},
                  {"Color", {54, 0, 50, 20}}}});
    // Eight characters need 48, and 100 - 48 - 10 leaves 42 for the spacer.
    c.push_back({"a text beside a spacer keeps the room it needs; the spacer takes what is left",
                 HStack(VerticalAlignment::center, 0,
                        {text("aaaaaaaa").font(size10).lineLimit(1), Spacer(0), box(10, 10)}),
                 {100, 10},
                 {{"HStack", {0, 0, 100, 10}},
                  {"Text", {0, 0, 48, 10}},
                  {"Spacer", {48, 5, 42, 0}},
                  {"Color", {90, 0, 10, 10}}}});
    // The text wants 120 but gets 100 - 6 - 10 = 84, which is room for 14 characters.
    c.push_back({"a text too long beside a spacer leaves the spacer its minimum only",
                 HStack(VerticalAlignment::center, 0,
                        {text("aaaaaaaaaaaaaaaaaaaa").font(size10).lineLimit(1), Spacer(6), box(10, 10)}),
                 {100, 10},
                 {{"HStack", {0, 0, 100, 10}},
                  {"Text", {0, 0, 84, 10}},
                  {"Spacer", {84, 5, 6, 0}},
                  {"Color", {90, 0, 10, 10}}}});
    // The spacer takes 100 - 10 - 10 = 80 in height and has no width, so its x is the middle of
    // the 10-point column that starts at 10.
    c.push_back({"a spacer grows along the stack's axis",
                 VStack(HorizontalAlignment::center, 0, {box(10, 10), Spacer(0), box(10, 10)}),
                 {30, 100},
                 {{"VStack", {10, 0, 10, 100}},
                  {"Color", {10, 0, 10, 10}},
                  {"Spacer", {15, 10, 0, 80}},
                  {"Color", {10, 90, 10, 10}}}});
    // The frame has no vertical bound, so it keeps the text's height and is centred in the widget:
    // (30 - 10) / 2 = 10.
    c.push_back(
        {"maxWidth infinity fills the offer and pins the child leading",
         text("ab").font(size10).frame(FrameBounds{.maxWidth = infinity, .alignment = Alignment::leading}),
         {100, 30},
         {{"Text", {0, 10, 12, 10}}}});
    c.push_back({"a min bound keeps the frame at least that wide and centres the child",
                 text("ab").font(size10).frame(FrameBounds{.minWidth = 40}),
                 {100, 10},
                 {{"Text", {44, 0, 12, 10}}}});
    // The 60×30 frame is centred at (20, 35). Its child ends at the frame's bottom right corner: x
    // = 20 + 60 - 18 = 62 and y = 35 + 30 - 10 = 55.
    c.push_back({"a fixed frame reports its size and aligns the child",
                 text("abc").font(size10).frame(60, 30, Alignment::bottomTrailing),
                 {100, 100},
                 {{"Text", {62, 55, 18, 10}}}});
    c.push_back({"a fixed frame's child may overflow it",
                 box(40, 10).frame(20, 10),
                 {20, 10},
                 {{"Color", {-10, 0, 40, 10}}}});
    // At its ideal width of 60 the text starts at (30 - 60) / 2 = -15; if it took the offer of 30
    // it would be cut to five characters.
    c.push_back({"fixedSize proposes the ideal size: no truncation, overflow centred",
                 text("aaaaaaaaaa").font(size10).lineLimit(1).fixedSize(),
                 {30, 10},
                 {{"Text", {-15, 0, 60, 10}}}});
    // The stack still measures 10×20 and the second box stays at y = 10, so the moved box overlaps
    // it.
    c.push_back({"offset moves the drawing only; the sibling stays",
                 VStack(HorizontalAlignment::center, 0, {box(10, 10).offset(5, 7), box(10, 10)}),
                 {10, 20},
                 {{"VStack", {0, 0, 10, 20}}, {"Color", {5, 7, 10, 10}}, {"Color", {0, 10, 10, 10}}}});
    // The widest child gives 30 and the tallest 40, and that 30×40 union is centred at (35, 30).
    // Each child is aligned within the union, not within the widget.
    c.push_back({"a ZStack is the union of its aligned children",
                 ZStack(Alignment::topLeading, {box(30, 10), box(10, 40)}),
                 {100, 100},
                 {{"ZStack", {35, 30, 30, 40}}, {"Color", {35, 30, 30, 10}}, {"Color", {35, 30, 10, 40}}}});
    c.push_back({"a ZStack aligns bottom trailing",
                 ZStack(Alignment::bottomTrailing, {box(30, 10), box(10, 40)}),
                 {30, 40},
                 {{"ZStack", {0, 0, 30, 40}}, {"Color", {0, 30, 30, 10}}, {"Color", {20, 0, 10, 40}}}});
    // The closure receives the offered size, so the box is 100 / 2 = 50 wide. It sits at the
    // origin, whereas a frame would centre it by default.
    c.push_back({"GeometryReader takes the offer and puts its content top leading",
                 GeometryReader([](const GeometryProxy& p) { return box(p.size.width / 2, 10); }),
                 {100, 50},
                 {{"GeometryReader", {0, 0, 100, 50}}, {"Color", {0, 0, 50, 10}}}});
    c.push_back({"padding defaults to 16 on every edge",
                 text("ab").font(size10).padding(),
                 {100, 100},
                 {{"Text", {44, 45, 12, 10}}}});
    // Padding on separate edges adds up: the width is 4 + 12 and the height 3 + 10 + 3, which
    // fills the 16×16 widget exactly.
    c.push_back({"padding on chosen edges",
                 text("ab").font(size10).padding(Edge::leading, 4).padding(Edge::vertical, 3),
                 {16, 16},
                 {{"Text", {4, 3, 12, 10}}}});
    c.push_back({"a background takes the padded view's size and is its first child",
                 text("ab").font(size10).padding(4).background(Capsule()),
                 {20, 18},
                 {{"Capsule", {0, 0, 20, 18}}, {"Text", {4, 4, 12, 10}}}});
    // Each box is padded to 12×12, so the second starts at 12 + 1 = 13. Padding around the pair as
    // a whole would put it at 11 instead.
    c.push_back({"a group's modifiers apply to each of its views; the group itself is transparent",
                 HStack(VerticalAlignment::center, 0, {Group({box(10, 10), box(10, 10)}).padding(1)}),
                 {24, 12},
                 {{"HStack", {0, 0, 24, 12}}, {"Color", {1, 1, 10, 10}}, {"Color", {13, 1, 10, 10}}}});
    // One gap of 10 separates the two boxes that are present: 10 + 10 + 10 = 30. Counting the two
    // absent views would give three gaps and a width of 50.
    c.push_back({"an absent view takes no space and no spacing",
                 HStack(VerticalAlignment::center, 10,
                        {box(10, 10), std::optional<View>(), EmptyView(), box(10, 10)}),
                 {30, 10},
                 {{"HStack", {0, 0, 30, 10}}, {"Color", {0, 0, 10, 10}}, {"Color", {20, 0, 10, 10}}}});
    c.push_back({"nil spacing is 8 between views",
                 VStack({box(10, 10), box(10, 10)}),
                 {10, 28},
                 {{"VStack", {0, 0, 10, 28}}, {"Color", {0, 0, 10, 10}}, {"Color", {0, 18, 10, 10}}}});
    // A colour has no natural size, so fixedSize needs this fallback; the 10×10 square is then
    // centred in 30.
    c.push_back({"a colour answers an ideal proposal with 10",
                 View(Color::white).fixedSize(),
                 {30, 30},
                 {{"Color", {10, 10, 10, 10}}}});
    // The wider text sets the column to 18, and the single character ends at its right edge: 18 -
    // 6 = 12.
    c.push_back({"VStack alignment trailing",
                 VStack(HorizontalAlignment::trailing, 0, {text("a").font(size10), text("abc").font(size10)}),
                 {18, 20},
                 {{"VStack", {0, 0, 18, 20}}, {"Text", {12, 0, 6, 10}}, {"Text", {0, 10, 18, 10}}}});
    // The baseline is 8 points below the top at size 10 and 16 at size 20, so the small text moves
    // down by 16 - 8 = 8.
    c.push_back({"first text baselines line up",
                 HStack(VerticalAlignment::firstTextBaseline, 0,
                        {text("a").font(size10), text("b").font(Font::system(20))}),
                 {18, 20},
                 {{"HStack", {0, 0, 18, 20}}, {"Text", {0, 8, 6, 10}}, {"Text", {6, 0, 12, 20}}}});
    c.push_back({"HStack bottom alignment",
                 HStack(VerticalAlignment::bottom, 0, {box(10, 10), box(10, 30)}),
                 {20, 30},
                 {{"HStack", {0, 0, 20, 30}}, {"Color", {0, 20, 10, 10}}, {"Color", {10, 0, 10, 30}}}});
    // Unlike Group, AnyView has an element of its own, listed before its content and with the same
    // frame.
    c.push_back({"AnyView is transparent for layout but stays in the tree",
                 HStack(VerticalAlignment::center, 0, {AnyView(box(10, 10)), box(10, 10)}),
                 {20, 10},
                 {{"HStack", {0, 0, 20, 10}},
                  {"AnyView", {0, 0, 10, 10}},
                  {"Color", {0, 0, 10, 10}},
                  {"Color", {10, 0, 10, 10}}}});
    // The icon is 10 wide and the title starts at 14, so the gap is 4 and the total 10 + 4 + 12 =
    // 26.
    c.push_back({"Label puts the icon before the title",
                 Label("ab", "backpack").font(size10),
                 {26, 10},
                 {{"Label", {0, 0, 26, 10}}, {"Image", {0, 0, 10, 10}}, {"Text", {14, 0, 12, 10}}}});
    c.push_back({"a linear progress bar is 4 points tall and takes the offered width",
                 ProgressView(0.5),
                 {100, 20},
                 {{"ProgressView", {0, 8, 100, 4}}}});
    // The side is the smaller of 72 and 80, which leaves the ring (80 - 72) / 2 = 4 from the top.
    // The label is centred in the ring, so its y is 4 + 31 = 35.
    c.push_back(
        {"a capacity gauge is the largest square, its value label centred",
         Gauge(0.5, {0, 1}, EmptyView(), box(10, 10)).gaugeStyle(GaugeStyle::accessoryCircularCapacity),
         {72, 80},
         {{"Gauge", {0, 4, 72, 72}}, {"Color", {31, 35, 10, 10}}}});
    c.push_back({"the widget's root is centred", box(10, 10), {30, 50}, {{"Color", {10, 20, 10, 10}}}});
    return c;
}

// Runs the whole table. The two traces name the case and the element's index in a failure message.
TEST(Layout, FramesFollowTheFrameworkRules) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        LayoutTree tree = lay(c.view, c.size);
        std::vector<const LayoutNode*> got = elements(tree.root);
        // Must come before the loop, which indexes c.frames by the position in got. A different
        // count ends the whole test, so the later cases do not run.
        ASSERT_EQ(got.size(), c.frames.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i]->typeName(), c.frames[i].type);
            EXPECT_EQ(got[i]->frame, c.frames[i].frame) << got[i]->frame.x << "," << got[i]->frame.y << ","
                                                        << got[i]->frame.width << "," << got[i]->frame.height;
        }
    }
}

// A proposal's mode follows from its number, and a negative length counts as zero. The second half
// asks sizeThatFits for sizes alone, with no tree being built.
TEST(Layout, ProposalModes) {
    EXPECT_EQ(ProposedLength().mode(), ProposedLength::Mode::unspecified);
    EXPECT_EQ(ProposedLength(0.0).mode(), ProposedLength::Mode::zero);
    EXPECT_EQ(ProposedLength(-3.0).mode(), ProposedLength::Mode::zero);
    EXPECT_EQ(ProposedLength::infinite().mode(), ProposedLength::Mode::infinite);
    EXPECT_EQ(ProposedLength(12.5).mode(), ProposedLength::Mode::finite);

    // A one-line text: ideal = its natural width, zero = the ellipsis, infinite = natural.
    FixedMetricsTextMeasurer text;
    FixedImageMeasurer images;
    View t = Text("abcd").font(size10).lineLimit(1);
    // Four characters of 6 points give the natural width of 24.
    EXPECT_EQ(sizeThatFits(t, ProposedSize::unspecified(), {}, text, images), (Size{24, 10}));
    EXPECT_EQ(sizeThatFits(t, ProposedSize::zero(), {}, text, images), (Size{6, 10}));
    EXPECT_EQ(sizeThatFits(t, ProposedSize::infinite(), {}, text, images), (Size{24, 10}));
    // Flexible views report what they are offered, infinite included.
    View flexible = View(Color::white).frame(FrameBounds{.maxWidth = infinity});
    EXPECT_EQ(sizeThatFits(flexible, {infinity, 5.0}, {}, text, images).width, infinity);
    EXPECT_EQ(sizeThatFits(flexible, {0.0, 5.0}, {}, text, images).width, 0);
}

// A folder with one picture in it, usable as a bundle and deleted with the object. The process id
// in the name keeps test processes that run side by side apart; within one process the name is the
// same each time, so keep one object alive at a time.
class TempBundle {
  public:
    TempBundle()
        : dir_(std::filesystem::temp_directory_path() / ("ui-layout-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can look for it.
        std::ofstream(dir_ / "wide.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'/>";
    }
    ~TempBundle() { std::filesystem::remove_all(dir_); }
    foundation::Bundle bundle() const { return foundation::Bundle(dir_.string()); }
    // Has to match the path that the bundle finds for the name, because the image measurer is told
    // the picture's size under this path.
    std::string path(const std::string& name) const { return (dir_ / (name + ".svg")).string(); }

  private:
    std::filesystem::path dir_;
};

TEST(Layout, AspectRatioFitLeavesBandsAndFillCovers) {
    TempBundle files;
    foundation::Bundle bundle = files.bundle();
    FixedImageMeasurer images;
    // The same 200×100 that the SVG declares; the expected frames below follow from it.
    images.set(files.path("wide"), {200, 100});
    FixedMetricsTextMeasurer text;
    struct {
        ContentMode mode;
        Rect expected;
    } table[] = {
        {ContentMode::fit, {0, 25, 100, 50}},
        {ContentMode::fill, {-50, 0, 200, 100}},
    };
    for (const auto& row : table) {
        View v = Image("wide", &bundle).resizable().aspectRatio(row.mode).frame(100, 100);
        LayoutTree tree = lay(v, {100, 100}, {}, &text, &images);
        auto e = elements(tree.root);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->frame, row.expected);
        EXPECT_EQ(std::get<LayoutNode::ImageData>(e[0]->data).path, files.path("wide"));
    }
    // Not resizable: its own size whatever the offer.
    LayoutTree fixed = lay(Image("wide", &bundle).frame(50, 50), {50, 50}, {}, &text, &images);
    // The picture is centred on the smaller frame: (50 - 200) / 2 = -75 and (50 - 100) / 2 = -25.
    EXPECT_EQ(elements(fixed.root)[0]->frame, (Rect{-75, -25, 200, 100}));
}

// A picture that cannot be found still yields an element of the requested size, so the views
// around it would keep their places.
TEST(Layout, MissingNamedImageTakesTheFrameItIsGiven) {
    View v = Image("no_such_picture", nullptr).resizable().aspectRatio(ContentMode::fit).frame(12, 12);
    LayoutTree tree = lay(v, {12, 12});
    auto e = elements(tree.root);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->frame, (Rect{0, 0, 12, 12}));
    EXPECT_EQ(std::get<LayoutNode::ImageData>(e[0]->data).path, "");
}

TEST(Layout, SnapsFramesToThePixelGridOnce) {
    // Three equal shares of 100 at scale 3 land on thirds of a point; at scale 1 on whole points.
    View v = HStack(VerticalAlignment::center, 0, {Color::white, Color::white, Color::white});
    Environment env;
    env.displayScale = 1;
    LayoutTree whole = lay(v, {100, 10}, env);
    auto e = elements(whole.root);
    // Index 0 is the stack itself. The edges at 33.33 and 66.67 are rounded to 33 and 67 and the
    // widths follow from them, so the middle share is 34. Rounding each width would give 33 three
    // times and leave a point uncovered.
    EXPECT_EQ(e[1]->frame, (Rect{0, 0, 33, 10}));
    EXPECT_EQ(e[2]->frame, (Rect{33, 0, 34, 10}));
    EXPECT_EQ(e[3]->frame, (Rect{67, 0, 33, 10}));
    env.displayScale = 3;
    LayoutTree thirds = lay(v, {100, 10}, env);
    e = elements(thirds.root);
    // A third of a point is one pixel at scale 3, so 100 / 3 is already on the grid and stays as
    // it is.
    EXPECT_DOUBLE_EQ(e[2]->frame.x, 100.0 / 3);
}

TEST(Layout, MeasuresEachTextOncePerPass) {
    // Stacks probe each child several times (minimum, maximum, share) and nested stacks multiply the
    // probes; the pass's cache measures each string in each font once, however often it is asked.
    auto column = [](int copies) {
        std::vector<View> rows;
        for (int i = 0; i < copies; ++i)
            rows.push_back(HStack({VStack({Text("abc").font(size10).lineLimit(1), Spacer()}), Spacer()}));
        return View(VStack(rows));
    };
    FixedImageMeasurer images;
    // One measurer per pass, so that the two call counts stay separate.
    FixedMetricsTextMeasurer one, twelve;
    layout(column(1), {1000, 1000}, {}, one, images);
    layout(column(12), {1000, 1000}, {}, twelve, images);
    // Rules out two equal counts of zero, with which the next check would pass without measuring
    // anything.
    EXPECT_GT(one.calls(), 0u);
    EXPECT_EQ(twelve.calls(), one.calls());
}

// The reader's closure runs during layout, once the size is known, and isAvailable takes no
// environment argument. Layout must therefore have its own environment in scope at that moment: 17
// gives the old text and 18 the new one.
TEST(Layout, GeometryContentSeesTheLayoutEnvironment) {
    for (int major : {17, 18}) {
        Environment env;
        env.systemVersion = {major, 0};
        View v = GeometryReader(
            [](const GeometryProxy&) { return isAvailable(18, 0) ? View(Text("new")) : View(Text("old")); });
        LayoutTree tree = lay(v, {100, 100}, env);
        auto e = elements(tree.root);
        ASSERT_EQ(e.size(), 2u);
        // Index 0 is the GeometryReader, and its content follows it.
        EXPECT_EQ(textOf(*e[1]).text, major >= 18 ? "new" : "old");
    }
}

} // namespace
} // namespace ui
