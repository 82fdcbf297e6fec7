// Pixels only where the picture alone can tell, and a gallery of every family in its main states,
// written to the build tree for a person to look at.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "PiboLockCircularView.h"
#include "PiboLockInlineView.h"
#include "PiboLockRectangularView.h"
#include "PiboMediumView.h"
#include "PiboPalette.h"
#include "PiboPlaceholderView.h"
#include "PiboShade.h"
#include "PiboSmallView.h"
#include "ViewFixtures.h"
#include "ViewHarness.h"
#include "foundation/Locale.h"
#include "ui/Layout.h"
#include "ui/render/ImageCache.h"
#include "ui/render/Render.h"
#include "ui/render/Text.h"

namespace {

// A drawn view kept with the layout it came from, so a test can find a node's frame in the tree
// and then probe the pixels there. The scale turns the tree's points into the surface's pixels.
struct Rendered {
    ui::LayoutTree tree;
    ui::render::SurfacePtr surface;
    double scale;
};

struct Pixel {
    int r, g, b, a;
};

// Lays a view out and draws it at the given number of pixels per point. The environment is copied
// so that its display scale agrees with the scale of the surface.
Rendered render(const std::function<ui::View()>& make, ui::Size size, const ui::Environment& env, double scale = 3) {
    static const ui::render::PangoTextMeasurer text;
    ui::Environment e = env;
    e.displayScale = scale;
    // The scope must be open before make() runs, so that views which read the environment while
    // being built see this one.
    ui::EnvironmentScope scope(e);
    ui::LayoutTree tree = ui::layout(make(), size, e, text, ui::render::ImageCache::shared());
    ui::render::RenderOptions options;
    options.scale = scale;
    options.mode = e.widgetRenderingMode;
    ui::render::SurfacePtr surface = ui::render::renderToSurface(ui::draw(tree), options);
    // The tree is moved only now, after ui::draw has read it.
    return {std::move(tree), std::move(surface), scale};
}

// The straight (not premultiplied) colour at a point given in widget points.
Pixel at(const Rendered& r, double x, double y) {
    cairo_surface_t* s = r.surface.get();
    // Cairo requires a flush before its pixel memory is read directly, or pending drawing may be
    // missing from it.
    cairo_surface_flush(s);
    // Truncation picks the pixel that contains the point: at scale 3, y 157.5 gives 472.5 and so
    // row 472 of 474. Nothing checks the range, so the point must lie inside the surface.
    const int px = int(x * r.scale), py = int(y * r.scale);
    // The stride counts bytes and may include padding, so the row is found in bytes before it is
    // read as 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
    const int a = int(v >> 24);
    // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. Alpha 0 holds no colour and would divide by zero, so it gives 0.
    auto un = [a](int c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
    return {un(int((v >> 16) & 0xFF)), un(int((v >> 8) & 0xFF)), un(int(v & 0xFF)), a};
}

// Scales the expected components to 0-255 without rounding and lets the tolerance absorb the
// fraction: 0.81 becomes 206.55, which accepts 205 to 208. Alpha has no tolerance, so a
// see-through pixel fails even when its colour matches.
void expectColour(const Pixel& p, const ui::Color& c, const std::string& where, int tolerance = 2) {
    EXPECT_NEAR(p.r, c.red * 255, tolerance) << where;
    EXPECT_NEAR(p.g, c.green * 255, tolerance) << where;
    EXPECT_NEAR(p.b, c.blue * 255, tolerance) << where;
    EXPECT_EQ(p.a, 255) << where;
}

// A failed lookup becomes an empty rectangle, so a test can report it through a width check
// instead of dereferencing null.
ui::Rect frameOf(const ui::LayoutNode* n) { return n ? n->frame : ui::Rect{}; }

// Points the main bundle at the source tree's resources before each test, as the views are drawn
// with their real pictures and texts.
class PiboRender : public ::testing::Test {
protected:
    void SetUp() override { harness::useSourceResources(); }
};

TEST_F(PiboRender, ShadeLeavesTheUpperHalfUntouched) {
    // Scale 1 makes one point one pixel, so y 49.5 below samples row 49, the last one of the upper
    // half.
    const Rendered r = render([] { return ui::ZStack({ui::View(ui::Color::white), PiboShade()}); }, {100, 100},
                              harness::environment(ui::WidgetFamily::systemSmall, 0), 1);
    ASSERT_TRUE(r.surface);
    for (double y : {0.5, 20.5, 49.5})
        for (double x : {0.5, 50.5, 99.5}) expectColour(at(r, x, y), ui::Color::white, "upper half", 0);
    // Darkens evenly to black at 0.62 at the bottom edge.
    EXPECT_LT(at(r, 50, 75).r, 255 - 50);
    // The sample sits half a point above the edge, where an even ramp from the middle has reached
    // 0.99 * 0.62, about 0.614. That gives roughly 98.5 against the 96.9 expected, hence the wider
    // tolerance.
    EXPECT_NEAR(at(r, 50, 99.5).r, 255 * (1 - 0.62), 4);
}

TEST_F(PiboRender, ResearchRowBarAcrossTheBottom24Points) {
    // Both the filling and the research end after the clock of 2000, so both are still running.
    // The row starts at 158 - 24 = 134, which puts the first sampled y, 134.5, just inside it.
    const PiboPayload p = withResearch(fillingRecord(1000, 100000), 50000);
    const Rendered r = render([&] { return PiboMediumView(p, foundation::Date(2000)); }, {338, 158},
                              harness::environment(ui::WidgetFamily::systemMedium, 2000));
    ASSERT_TRUE(r.surface);
    // Left of the icon, in the spacer and right of the countdown: the bar colour, edge to edge.
    for (double x : {1.0, 5.0, 200.0, 330.0, 337.0})
        for (double y : {134.5, 146.0, 157.5}) expectColour(at(r, x, y), PiboPalette::researchBar(), "bar at x " + std::to_string(x) + " y " + std::to_string(y));
    // Just above the row: the picture square or the column, not the bar.
    const Pixel above = at(r, 200, 132);
    // 20, 26 and 28 are the bar's components times 255, rounded. One channel more than 2 away is
    // enough to show that the pixel is not the bar.
    EXPECT_FALSE(std::abs(above.r - 20) <= 2 && std::abs(above.g - 26) <= 2 && std::abs(above.b - 28) <= 2);
}

TEST_F(PiboRender, TakeChipIsAGoldPillUnderTheHeroine) {
    // The clock used below equals the record's full time, so this draws the first instant at which
    // the backpack counts as full.
    PiboPayload p = fillingRecord(1000, 1010);
    p.take = "Collect";
    const Rendered r = render([&] { return PiboSmallView(p, foundation::Date(1010)); }, {158, 158},
                              harness::environment(ui::WidgetFamily::systemSmall, 1010));
    ASSERT_TRUE(r.surface);
    const ui::Rect text = frameOf(harness::findText(r.tree.root, "Collect"));
    const ui::Rect heroine = frameOf(harness::findImage(r.tree.root, "pibo_widget_pibo"));
    // Stops here if the text was not found, since the positions below would then be measured from
    // an empty frame.
    ASSERT_GT(text.width, 0);
    // The chip stands at the heroine's feet, two points down.
    EXPECT_NEAR(text.maxY() + 4, heroine.maxY() + 2, 0.5);
    // The pill's padding left and right of the text, on the text's middle line.
    expectColour(at(r, text.minX() - 4, text.y + text.height / 2), PiboPalette::gold(), "pill left of text");
    expectColour(at(r, text.maxX() + 4, text.y + text.height / 2), PiboPalette::gold(), "pill right of text");
}

// ---- Gallery

struct Shot {
    std::string name;
    ui::WidgetFamily family;
    ui::Size size;
    // Sets the environment's render clock. The view made below carries its own date, so a shot has
    // to give both the same instant for a consistent picture.
    double clock;
    // A function and not a finished view, so that it is built inside the environment scope that
    // render() opens.
    std::function<ui::View()> make;
    // When empty, shoot() picks the mode from the family.
    std::optional<ui::WidgetRenderingMode> mode = std::nullopt;
    int system = 18;
};

// The two parts are joined as adjacent literals, so PIBO_BINARY_DIR has to be defined as a quoted
// string.
std::string galleryDir() { return PIBO_BINARY_DIR "/tests/PiboWidget/Views/gallery"; }

// As the top-level view will: the widget background behind the home-screen families; the lock
// screen's families drawn in vibrant mode over a dark wallpaper.
void shoot(const Shot& s) {
    // Only these two families count as home screen; every other one gets the lock screen's mode
    // and wallpaper and no container background.
    const bool home = s.family == ui::WidgetFamily::systemSmall || s.family == ui::WidgetFamily::systemMedium;
    ui::Environment env = harness::environment(s.family, s.clock, s.system);
    env.widgetRenderingMode =
        s.mode.value_or(home ? ui::WidgetRenderingMode::fullColor : ui::WidgetRenderingMode::vibrant);
    const Rendered r = render(
        [&] {
            ui::View v = s.make();
            return home ? v.containerBackground(ui::ContainerBackgroundPlacement::widget, ui::Alignment::center,
                                                ui::View(PiboPalette::widgetBackground()))
                        : v;
        },
        s.size, env);
    // A fatal failure returns from this function only, so the gallery goes on with the next shot.
    // Nothing has been allocated by hand at this point.
    ASSERT_TRUE(r.surface) << s.name;
    // The picture is composed on a second surface of the same pixel size, because the rendered one
    // may be transparent where the wallpaper must show through.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(r.surface.get()),
                                                      cairo_image_surface_get_height(r.surface.get()));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, home ? 1 : 0.18, home ? 1 : 0.22, home ? 1 : 0.32);
    cairo_paint(cr);
    // Painted second, over the wallpaper, and unscaled, since both surfaces are measured in
    // pixels.
    cairo_set_source_surface(cr, r.surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const ui::render::WriteResult w = ui::render::writePNG(out, galleryDir() + "/" + s.name + ".png");
    // This surface is not held by a SurfacePtr, so it is released by hand, after the PNG has been
    // written from it.
    cairo_surface_destroy(out);
    EXPECT_TRUE(w.ok()) << w.error;
}

TEST_F(PiboRender, GalleryOfEveryFamily) {
    // Creates missing parents too and accepts a directory that already exists, so the test can be
    // run again over an old gallery.
    std::filesystem::create_directories(galleryDir());
    // Sizes are in points; at render()'s default scale of 3 the small one becomes 474 pixels
    // square.
    const ui::Size small{158, 158}, medium{338, 158}, circular{72, 72}, rectangular{160, 72}, inlineSize{234, 26};
    using F = ui::WidgetFamily;

    // Fills from 1000 to 15400, four hours. The second point replaces the fixture's midpoint and
    // lies one hour in, at 4600.
    PiboPayload rec = fillingRecord(1000, 1000 + 4 * 3600);
    rec.points = {{1000, "1,240", "380", "3"}, {1000 + 3600, "2,950", "910", "7"}};
    rec.take = "Collect";
    rec.title = "Misty Woods";
    rec.remain = "Full in";
    // At 5834.5 the record is past its second point and about a third full, with 9565.5 seconds
    // left.
    const double filling = 1000 + 3600 + 1234.5; // stage 1
    const double full = 1000 + 4 * 3600;

    // Instant drops the half second, so this research ends at 5834 + 7500 = 13334: still running
    // at the filling clock, but over before the backpack is full at 15400.
    PiboPayload research = withResearch(rec, Instant(filling) + 2 * 3600 + 300, "Lantern Oil Refining");
    // The first research ended at 5824, ten seconds before the clock, so the next one is under
    // way, with just under three days and two hours to go.
    PiboPayload queued = withNextResearch(withResearch(rec, Instant(filling) - 10, "Lantern Oil"), Instant(filling) + 3 * 86400 + 7200,
                                          "Rope Bridge");
    queued.research_day = "{0}d {1}h";
    PiboPayload badge = research;
    // Ten minutes ahead of the clock, on top of the research that the copied record already has
    // running.
    badge.upgrade_end = Instant(filling) + 600;
    badge.badge = "UPGRADING";
    // Ended at 1500 with nothing queued behind it, and drawn at 15400, so the research is long
    // finished.
    PiboPayload done = withResearch(rec, 1500, "Lantern Oil");
    done.research_done = "Done!";

    // Copies keep the times of their source and change only the texts, so a difference in the
    // picture comes from the script.
    PiboPayload cjk = research;
    cjk.title = "迷雾森林";
    cjk.remain = "残り";
    cjk.full_text = "バックパックがいっぱい！";
    cjk.take = "受け取る";
    cjk.research_name = "ランタンオイル精製";
    PiboPayload thai = rec;
    thai.title = "ป่าหมอก";
    thai.remain = "เต็มใน";
    thai.full_text = "กระเป๋าเต็มแล้ว!";
    thai.take = "รับ";

    // The closures hold the records by reference, so those must live until the loop below has run.
    // Names become file names and must differ, or a later shot overwrites an earlier one.
    const std::vector<Shot> shots = {
        {"small_filling", F::systemSmall, small, filling, [&] { return ui::View(PiboSmallView(rec, foundation::Date(filling))); }},
        {"small_stage3", F::systemSmall, small, full - 100, [&] { return ui::View(PiboSmallView(rec, foundation::Date(full - 100))); }},
        {"small_full", F::systemSmall, small, full, [&] { return ui::View(PiboSmallView(rec, foundation::Date(full))); }},
        {"small_full_thai", F::systemSmall, small, full, [&] { return ui::View(PiboSmallView(thai, foundation::Date(full))); }},
        {"small_filling_accented", F::systemSmall, small, filling, [&] { return ui::View(PiboSmallView(rec, foundation::Date(filling))); },
         ui::WidgetRenderingMode::accented},
        {"medium_research_accented", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(research, foundation::Date(filling))); },
         ui::WidgetRenderingMode::accented},
        {"medium_research_system17", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(research, foundation::Date(filling))); },
         std::nullopt, 17},
        {"small_placeholder", F::systemSmall, small, 0, [] { return ui::View(PiboPlaceholderView(false)); }},
        {"medium_filling", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(rec, foundation::Date(filling))); }},
        {"medium_full", F::systemMedium, medium, full, [&] { return ui::View(PiboMediumView(rec, foundation::Date(full))); }},
        {"medium_research", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(research, foundation::Date(filling))); }},
        {"medium_queued_research", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(queued, foundation::Date(filling))); }},
        {"medium_research_done_full", F::systemMedium, medium, full, [&] { return ui::View(PiboMediumView(done, foundation::Date(full))); }},
        {"medium_badge", F::systemMedium, medium, filling, [&] { return ui::View(PiboMediumView(badge, foundation::Date(filling))); }},
        {"medium_full_cjk", F::systemMedium, medium, full, [&] { return ui::View(PiboMediumView(cjk, foundation::Date(full))); }},
        {"medium_placeholder", F::systemMedium, medium, 0, [] { return ui::View(PiboPlaceholderView(true)); }},
        {"circular_filling", F::accessoryCircular, circular, filling, [&] { return ui::View(PiboLockCircularView(rec, foundation::Date(filling))); }},
        {"circular_full", F::accessoryCircular, circular, full, [&] { return ui::View(PiboLockCircularView(rec, foundation::Date(full))); }},
        {"circular_no_record", F::accessoryCircular, circular, 0, [] { return ui::View(PiboLockCircularView(std::nullopt, foundation::Date(0))); }},
        {"rectangular_filling", F::accessoryRectangular, rectangular, filling, [&] { return ui::View(PiboLockRectangularView(rec, foundation::Date(filling))); }},
        {"rectangular_full", F::accessoryRectangular, rectangular, full, [&] { return ui::View(PiboLockRectangularView(rec, foundation::Date(full))); }},
        {"rectangular_no_record", F::accessoryRectangular, rectangular, 0, [] { return ui::View(PiboLockRectangularView(std::nullopt, foundation::Date(0))); }},
        {"inline_filling", F::accessoryInline, inlineSize, filling, [&] { return ui::View(PiboLockInlineView(rec, foundation::Date(filling))); }},
        {"inline_full", F::accessoryInline, inlineSize, full, [&] { return ui::View(PiboLockInlineView(rec, foundation::Date(full))); }},
        {"inline_no_record", F::accessoryInline, inlineSize, 0, [] { return ui::View(PiboLockInlineView(std::nullopt, foundation::Date(0))); }},
    };
    for (const Shot& s : shots) shoot(s);

    // The no-data texts in scripts beyond Latin.
    for (const char* language : {"ja", "th", "zh-Hant-TW", "ko", "vi"}) {
        // This setting is shared by the whole process, not tied to a scope, so it lasts until the
        // reset after the loop.
        foundation::Locale::setPreferredLanguages(std::vector<std::string>{language});
        const std::string tag = language;
        shoot({"medium_placeholder_" + tag, F::systemMedium, medium, 0, [] { return ui::View(PiboPlaceholderView(true)); }});
        shoot({"small_placeholder_" + tag, F::systemSmall, small, 0, [] { return ui::View(PiboPlaceholderView(false)); }});
        shoot({"rectangular_no_record_" + tag, F::accessoryRectangular, rectangular, 0,
               [] { return ui::View(PiboLockRectangularView(std::nullopt, foundation::Date(0))); }});
    }
    // Drops the override so that later tests do not run in the loop's last language. A fatal
    // failure inside shoot() does not skip this line.
    foundation::Locale::setPreferredLanguages(std::nullopt);
}

} // namespace
