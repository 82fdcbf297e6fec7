/*
 * Renders small display lists and probes the result: surface sizes, shapes, clips, layers, text,
 * pictures, written files and concurrent use. Most tests draw with renderToSurface() and check
 * single pixels whose positions follow from the list's geometry times the scale. The output tests
 * go through writePNG() and writeSVG() and read the files back with cairo or librsvg. Exact values
 * are expected inside a shape, and margins or tolerances are used where antialiasing touches an
 * edge.
 */
#include <gtest/gtest.h>

#include <librsvg/rsvg.h>

#include <cstring>
#include <thread>
#include <vector>

#include "RenderSupport.h"
#include "ui/render/ImageCache.h"
#include "ui/render/Text.h"

namespace ui::render {
namespace {

using namespace testing;

// Each colour fills one channel only, so a single channel tells which of the two was drawn.
const Color red = Color::sRGB(1, 0, 0);
const Color blue = Color::sRGB(0, 0, 1);

// A part of a pixel gets a whole one: 10.2 points at scale 2 are 20.4 pixels, hence 21. An empty
// size is valid and gives a surface of 0 × 0.
TEST(RenderSurface, SizeIsCeilOfPointsTimesScale) {
    struct Case {
        Size size;
        double scale;
        int width, height;
    };
    const Case cases[] = {{{158, 158}, 3, 474, 474}, {{338, 158}, 1, 338, 158}, {{10.2, 5}, 2, 21, 10}, {{0, 0}, 3, 0, 0}};
    for (const Case& c : cases) {
        SurfacePtr surface = renderToSurface(DisplayList{c.size, {}}, at(c.scale));
        ASSERT_TRUE(surface);
        EXPECT_EQ(cairo_image_surface_get_width(surface.get()), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(surface.get()), c.height);
        EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_ARGB32);
    }
}

// Negative, NaN and infinite sizes give no surface, nor does one too large: 20000 points at scale
// 3 would be 60000 pixels, more than the 32767 a cairo image can have. A scale must be above zero.
TEST(RenderSurface, InvalidSizesDrawNothing) {
    const Size sizes[] = {{-1, 10}, {10, NAN}, {INFINITY, 10}, {20000, 10}};
    for (Size size : sizes) EXPECT_FALSE(renderToSurface(DisplayList{size, {}}, at(3))) << size.width;
    EXPECT_FALSE(renderToSurface(DisplayList{{10, 10}, {}}, at(0)));
    EXPECT_FALSE(renderToSurface(DisplayList{{10, 10}, {}}, at(-2)));
}

TEST(RenderShapes, RectangleScalesWithTheSurface) {
    const DisplayList list{{40, 20}, {item(FillRect{{10, 5, 20, 10}, red})}};
    for (double scale : {1.0, 3.0}) {
        SurfacePtr s = renderToSurface(list, at(scale));
        // Converts a position in points to the pixel holding it, so the same probes serve both
        // scales.
        auto px = [&](double x, double y) { return pixelAt(s.get(), int(x * scale), int(y * scale)); };
        EXPECT_EQ(px(15, 10).r, 255);
        EXPECT_EQ(px(15, 10).a, 255);
        // The rectangle spans x from 10 to 30 and y from 5 to 15. This probe is just inside its
        // far corner; the two after it lie just beyond the left and right edges.
        EXPECT_EQ(px(29.5, 14.5).a, 255);
        EXPECT_EQ(px(9.5, 10).a, 0);
        EXPECT_EQ(px(30.2, 10).a, 0);
        EXPECT_TRUE(inkFree(s.get(), 0, 0, int(40 * scale), int(5 * scale)));
    }
}

// The ends are half circles of radius 10. The centre of pixel (1, 1) is about 12 from the circle's
// centre at (10, 10), so it stays empty.
TEST(RenderShapes, CapsuleHasRoundEnds) {
    SurfacePtr s = renderToSurface(DisplayList{{60, 20}, {item(FillCapsule{{0, 0, 60, 20}, blue})}}, at(1));
    EXPECT_EQ(pixelAt(s.get(), 30, 10).b, 255);
    EXPECT_EQ(pixelAt(s.get(), 30, 0).a, 255);  // straight top edge
    // The curve covers this pixel only in part, so the check asks for more than half alpha and not
    // for 255.
    EXPECT_EQ(pixelAt(s.get(), 0, 10).a > 128, true); // tip of the left end
    EXPECT_EQ(pixelAt(s.get(), 1, 1).a, 0);     // corners are cut away
    EXPECT_EQ(pixelAt(s.get(), 58, 18).a, 0);
    EXPECT_EQ(pixelAt(s.get(), 59, 10).a > 128, true);
}

// At scale 2 the ellipse is 80 × 40 pixels with its centre at (40, 20). The other two probes are
// near opposite corners of the rectangle, outside the curve.
TEST(RenderShapes, EllipseFillsItsRectangleOnly) {
    SurfacePtr s = renderToSurface(DisplayList{{40, 20}, {item(FillEllipse{{0, 0, 40, 20}, red})}}, at(2));
    EXPECT_EQ(pixelAt(s.get(), 40, 20).a, 255);
    EXPECT_EQ(pixelAt(s.get(), 2, 2).a, 0);
    EXPECT_EQ(pixelAt(s.get(), 77, 37).a, 0);
}

// The end points are given in the list's coordinates, not relative to the rectangle. The ramp
// therefore starts at y = 20 although the rectangle starts at 0, and above it the first stop's
// clear colour goes on.
TEST(RenderShapes, GradientBetweenAbsolutePoints) {
    // The shade: clear from the top to the middle, then darkening to black at 0.62 at the bottom.
    LinearGradientPaint shade{{{Color::black.opacity(0), 0}, {Color::black.opacity(0.62), 1}}, {20, 20}, {20, 40}};
    SurfacePtr s = renderToSurface(DisplayList{{40, 40}, {item(FillRect{{0, 0, 40, 40}, shade})}}, at(1));
    EXPECT_TRUE(inkFree(s.get(), 0, 0, 40, 20));
    const Pixel bottom = pixelAt(s.get(), 20, 39);
    // The last row's centre is at 39.5, slightly before the end of the ramp, so its alpha is about
    // 154 and not 158.
    EXPECT_NEAR(bottom.a, 0.62 * 255, 5);
    EXPECT_EQ(bottom.r, 0);
    const Pixel middle = pixelAt(s.get(), 20, 30);
    // Halfway down the ramp the alpha is half of 0.62. The pixel's centre lies half a point
    // further on, which the tolerance covers.
    EXPECT_NEAR(middle.a, 0.31 * 255, 6);
}

// Angles are in degrees, with 0 at the top. A width of 8 around radius 40 covers radii 36 to 44,
// and the probes sit near the middle of that band.
TEST(RenderShapes, ArcRunsClockwiseFromTwelve) {
    const DisplayList list{{100, 100}, {item(StrokeArc{{50, 50}, 40, 8, 0, 90, red, false})}};
    SurfacePtr s = renderToSurface(list, at(1));
    // The x and y offset of a point at radius 40 on a diagonal, about 28.3.
    const double r = 40 / std::sqrt(2.0);
    EXPECT_EQ(pixelAt(s.get(), 52, 10).a, 255);                 // just after 12 o'clock
    EXPECT_EQ(pixelAt(s.get(), int(50 + r), int(50 - r)).a, 255); // 1:30
    EXPECT_EQ(pixelAt(s.get(), 90, 48).a, 255);                 // just before 3 o'clock
    EXPECT_EQ(pixelAt(s.get(), int(50 + r), int(50 + r)).a, 0); // 4:30
    EXPECT_EQ(pixelAt(s.get(), 10, 50).a, 0);                   // 9 o'clock
    EXPECT_EQ(pixelAt(s.get(), int(50 - r), int(50 - r)).a, 0); // 10:30
    // A full ring.
    SurfacePtr ring = renderToSurface(DisplayList{{100, 100}, {item(StrokeArc{{50, 50}, 40, 8, 0, 360, red, true})}}, at(1));
    // The first pair names the element type, which the bare braces after it take on.
    for (auto [x, y] : {std::pair{50, 10}, {90, 50}, {50, 90}, {10, 50}}) EXPECT_EQ(pixelAt(ring.get(), x, y).a, 255);
    EXPECT_EQ(pixelAt(ring.get(), 50, 50).a, 0);
}

// The red square is 20 wide but only the clip's 10 × 10 may show. The blue one lies wholly outside
// the clip, so it appears only if the pop took effect.
TEST(RenderClip, ClipsUntilPopped) {
    const DisplayList list{{40, 40},
                           {item(PushClip{{0, 0, 10, 10}}), item(FillRect{{0, 0, 20, 20}, red}), item(PopClip{}),
                            item(FillRect{{30, 30, 10, 10}, blue})}};
    SurfacePtr s = renderToSurface(list, at(1));
    EXPECT_EQ(pixelAt(s.get(), 5, 5).r, 255);
    EXPECT_TRUE(inkFree(s.get(), 10, 0, 30, 30));
    EXPECT_EQ(pixelAt(s.get(), 35, 35).b, 255);
}

TEST(RenderLayer, LayerIsCompositedAsAWhole) {
    // Two overlapping opaque squares at 50 %: the overlap shows only the top one, at half alpha.
    const DisplayList list{{30, 10},
                           {item(PushLayer{0.5}), item(FillRect{{0, 0, 20, 10}, red}), item(FillRect{{10, 0, 20, 10}, blue}),
                            item(PopLayer{})}};
    SurfacePtr s = renderToSurface(list, at(1));
    // Were the opacity applied to each square by itself, the overlap would have an alpha of 0.75,
    // about 191, with red showing through.
    const Pixel overlap = pixelAt(s.get(), 15, 5);
    EXPECT_NEAR(overlap.a, 128, 1);
    EXPECT_EQ(overlap.r, 0);
    EXPECT_EQ(overlap.b, 255);
    EXPECT_NEAR(pixelAt(s.get(), 5, 5).a, 128, 1);
}

// The two leading pops have nothing to close. The later PopClip meets an open layer as the
// innermost entry, so the clip stays in force and the red is cut at x = 10. Both are still open
// when the list ends; the layer has to be closed then for its content to reach the surface at half
// alpha.
TEST(RenderLayer, UnbalancedListsAreClosedAndStrayPopsIgnored) {
    const DisplayList list{{20, 10},
                           {item(PopClip{}), item(PopLayer{}), item(PushClip{{0, 0, 10, 10}}), item(PushLayer{0.5}),
                            item(PopClip{}), // not the innermost: ignored
                            item(FillRect{{0, 0, 20, 10}, red})}};
    SurfacePtr s = renderToSurface(list, at(1));
    EXPECT_NEAR(pixelAt(s.get(), 5, 5).a, 128, 1);
    EXPECT_EQ(pixelAt(s.get(), 15, 5).a, 0);
}

// Ties measuring to drawing: layout places text by the measured width, ascent and descent, so ink
// outside that box would run into neighbours. Latin, Hangul and Thai samples are used, with the
// baseline starting at (20, 40).
TEST(RenderText, InkLiesWhereTheTextWasMeasured) {
    const FontSpec font{Font::system(20, Font::Weight::bold), false};
    for (const char* text : {"Pibo 4:32", "피보의 배낭", "กระเป๋า"}) {
        const TextMetrics m = PangoTextMeasurer().measure(text, font);
        const double scale = 3;
        const DisplayList list{{200, 60}, {item(DrawText{{20, 40}, text, font, Color::white})}};
        SurfacePtr s = renderToSurface(list, at(scale));
        auto px = [&](double v) { return int(std::lround(v * scale)); };
        // The box from ascent to descent must hold some ink; otherwise the emptiness checks below
        // would pass on a blank surface.
        EXPECT_FALSE(inkFree(s.get(), px(20), px(40 - m.ascent), px(20 + m.width), px(40 + m.descent))) << text;
        EXPECT_TRUE(inkFree(s.get(), 0, 0, px(19), px(60))) << text;
        // One point of slack on each side allows for smoothing and for glyphs that reach slightly
        // past their advance.
        EXPECT_TRUE(inkFree(s.get(), px(21 + m.width), 0, px(200), px(60))) << text;
        EXPECT_TRUE(inkFree(s.get(), 0, 0, px(200), px(40 - m.ascent - 1))) << text;
        // Latin letters sit on the baseline: ink above it, almost none below (Thai vowels may dip).
        if (text[0] == 'P') {
            // This sample has no letters with descenders, and the extra pixel row allows for a
            // smoothed baseline.
            EXPECT_TRUE(inkFree(s.get(), 0, px(40) + 1, px(200), px(60))) << text;
        }
    }
}

TEST(RenderText, DrawnInItsColour) {
    const FontSpec font{Font::system(30, Font::Weight::black), false};
    SurfacePtr s = renderToSurface(DisplayList{{60, 40}, {item(DrawText{{2, 32}, "H", font, blue})}}, at(1));
    int opaque = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const Pixel p = pixelAt(s.get(), x, y);
            // Only fully covered pixels are compared, where the colour is stored without any
            // rounding by alpha.
            if (p.a == 255) {
                ++opaque;
                EXPECT_EQ(p.b, 255);
                EXPECT_EQ(p.r, 0);
            }
        }
    // Makes sure the loop above had pixels to check.
    EXPECT_GT(opaque, 50);
}

// A template picture lends only its alpha, and the tint supplies the colour. With pure red the
// premultiplied red equals the alpha, so even the soft edge pixels come back as exactly 255.
TEST(RenderImage, TemplateSymbolIsDrawnInItsTint) {
    ImageCache cache;
    RenderOptions options = at(2);
    options.images = &cache;
    for (const char* symbol : {"symbol:backpack", "symbol:backpack.fill"}) {
        const DisplayList list{{48, 48}, {item(DrawImage{{12, 12, 24, 24}, symbol, true, red})}};
        SurfacePtr s = renderToSurface(list, options);
        int inked = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const Pixel p = pixelAt(s.get(), x, y);
                if (p.a == 0) continue;
                ++inked;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 0);
            }
        EXPECT_GT(inked, 400) << symbol;
        // The rectangle runs from 12 to 36 points, which is pixels 24 to 72. The checks above and
        // below it leave one pixel for smoothing.
        EXPECT_TRUE(inkFree(s.get(), 0, 0, 96, 23)) << symbol; // nothing outside its rectangle
        EXPECT_TRUE(inkFree(s.get(), 0, 73, 96, 96)) << symbol;
    }
    // The filled one covers more than the outline.
    EXPECT_EQ(cache.intrinsicSize("symbol:backpack"), (Size{24, 24}));
}

// The left half of a 10 × 10 picture is green. Stretched to 40 × 20 the edge falls at x = 20, so
// column 19 is full and those from 21 on are empty. Column 20 is left out because scaling may blur
// the edge.
TEST(RenderImage, PictureIsStretchedIntoItsRectangle) {
    const auto dir = scratch("stretch");
    const std::string path = writeFile(dir / "half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <rect width="5" height="10" fill="#00ff00"/></svg>)");
    ImageCache cache;
    RenderOptions options = at(1);
    options.images = &cache;
    SurfacePtr s = renderToSurface(DisplayList{{40, 20}, {item(DrawImage{{0, 0, 40, 20}, path})}}, options);
    EXPECT_EQ(pixelAt(s.get(), 19, 19).g, 255);
    EXPECT_EQ(pixelAt(s.get(), 19, 19).a, 255);
    EXPECT_TRUE(inkFree(s.get(), 21, 0, 40, 20));
}

// An absent file, a malformed one, an unknown symbol and an empty name are each drawn both as a
// picture and as a template. They must leave the surface as it was, and writing a PNG must still
// succeed.
TEST(RenderImage, MissingPictureDrawsNothingAndDoesNotFail) {
    const auto dir = scratch("missing");
    const std::string broken = writeFile(dir / "broken.svg", "<svg this is not");
    for (const std::string& path : {std::string("/nonexistent/pibo.svg"), broken, std::string("symbol:no.such"), std::string()}) {
        const DisplayList list{{20, 20}, {item(DrawImage{{0, 0, 20, 20}, path}), item(DrawImage{{0, 0, 20, 20}, path, true})}};
        for (auto mode : {WidgetRenderingMode::fullColor, WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
            SurfacePtr s = renderToSurface(list, at(1, mode));
            // Compared with an empty list in the same mode, not with zero, because a mode may
            // paint a backdrop of its own.
            SurfacePtr empty = renderToSurface(DisplayList{{20, 20}, {}}, at(1, mode));
            ASSERT_TRUE(s);
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(pixelAt(s.get(), i, i).a, pixelAt(empty.get(), i, i).a) << path;
                EXPECT_EQ(pixelAt(s.get(), i, i).b, pixelAt(empty.get(), i, i).b) << path;
            }
        }
        EXPECT_TRUE(writePNG(list, at(1), (dir / "out.png").string()).ok());
        EXPECT_FALSE(ImageCache::shared().intrinsicSize(path)) << path;
    }
}

TEST(RenderOutput, PngRoundTripsThroughCairo) {
    const auto dir = scratch("png");
    const DisplayList list{{10, 5}, {item(FillRect{{0, 0, 10, 5}, red})}};
    const auto path = dir / "red.png";
    ASSERT_TRUE(writePNG(list, at(3), path.string()).ok());
    // On failure cairo returns a surface in an error state and not null, so the status is what has
    // to be checked.
    SurfacePtr back(cairo_image_surface_create_from_png(path.c_str()));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back.get()), 30);
    EXPECT_EQ(cairo_image_surface_get_height(back.get()), 15);
    EXPECT_EQ(pixelAt(back.get(), 29, 14).r, 255);
    // The folder was emptied at the start, so the one entry must be the PNG itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no temporary left
}

TEST(RenderOutput, SvgIsAnSvgDocumentWithPaths) {
    const auto dir = scratch("svg");
    const DisplayList list{{100, 40},
                           {item(FillCapsule{{0, 0, 100, 40}, Color::black.opacity(0.55)}),
                            item(DrawText{{8, 28}, "4:32", FontSpec{Font::system(20, Font::Weight::bold), true}, Color::white}),
                            item(DrawImage{{70, 8, 24, 24}, "symbol:backpack.fill", true, Color::white})}};
    const auto path = dir / "chip.svg";
    ASSERT_TRUE(writeSVG(list, at(3), path.string()).ok());
    const std::string text = readFile(path);
    EXPECT_TRUE(text.starts_with("<?xml") || text.starts_with("<svg")) << text.substr(0, 40);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("<path"), std::string::npos);
    // 100 points at scale 3, so the document's size is in pixels.
    EXPECT_NE(text.find("width=\"300px\""), std::string::npos);
    // It parses, and is as large as the PNG would be.
    GError* error = nullptr;
    // The error stays null on success, which is why the message below is read only when it is set.
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    ASSERT_TRUE(handle) << (error ? error->message : "");
    double width = 0, height = 0;
    EXPECT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 120);
    // The handle is a GObject without a smart pointer here, so its reference is given back by
    // hand.
    g_object_unref(handle);
}

// Each target fails for a different reason, and both writers must report it without disturbing
// what already stands there.
TEST(RenderOutput, FailedWritesLeaveNoFile) {
    const auto dir = scratch("atomic");
    const DisplayList list{{10, 10}, {item(FillRect{{0, 0, 10, 10}, red})}};
    std::filesystem::create_directory(dir / "taken");
    writeFile(dir / "plain", "x");
    const std::filesystem::path targets[] = {
        dir / "no-such-folder" / "out.png", // the folder does not exist
        dir / "plain" / "out.png",          // a file stands where the folder should be
        dir / "taken",                      // a folder has the destination's name
    };
    for (const auto& target : targets) {
        const WriteResult png = writePNG(list, at(1), target.string());
        EXPECT_FALSE(png.ok()) << target;
        // The message has to name the destination the caller asked for.
        EXPECT_NE(png.error.find(target.string()), std::string::npos) << png.error;
        EXPECT_FALSE(writeSVG(list, at(1), target.string()).ok()) << target;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "taken"));
    // Counted after both writers have tried all three targets, so a temporary left by any of the
    // attempts would show here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2); // only "taken" and "plain"
    // A list that cannot be rendered makes the write fail as well, even though the folder is
    // writable.
    EXPECT_FALSE(writePNG(DisplayList{{-1, 1}, {}}, at(1), (dir / "bad.png").string()).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
}

// Six threads render the same list ten times each, and each result must equal the first byte for
// byte. The list mixes scripts, fonts and a symbol so that shared font and picture state is used
// from several threads at once. No cache is set in the options here.
TEST(RenderThreads, ConcurrentRendersMatchOneThread) {
    const FontSpec font{Font::system(13, Font::Weight::semibold), true};
    const DisplayList list{{160, 60},
                           {item(FillCapsule{{0, 0, 160, 24}, Color::black.opacity(0.55)}),
                            item(DrawText{{6, 17}, "피보 12:34 กระเป๋า", font, Color::white}),
                            item(DrawText{{6, 45}, "Bắt đầu Phiêu lưu",
                                          FontSpec{Font::system(16, Font::Weight::bold, Font::Design::rounded), false}, red}),
                            item(DrawImage{{130, 30, 24, 24}, "symbol:backpack", true, Color::white})}};
    SurfacePtr reference = renderToSurface(list, at(3));
    // 60 points at scale 3 are 180 rows.
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(reference.get())) * 180;
    std::vector<int> differing(6, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < differing.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                SurfacePtr s = renderToSurface(list, at(3));
                if (std::memcmp(cairo_image_surface_get_data(s.get()), cairo_image_surface_get_data(reference.get()), bytes) != 0)
                    ++differing[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int d : differing) EXPECT_EQ(d, 0);
    // Blank surfaces would match one another too, so the reference must contain ink.
    EXPECT_FALSE(inkFree(reference.get(), 0, 0, 480, 180));
}

} // namespace
} // namespace ui::render
