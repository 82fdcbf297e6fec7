/*
 * Checks the cache that turns picture paths and "symbol:" names into sizes and cairo rasters. It
 * works on two levels: a parsed drawing is remembered per path, counted by parseCount(), and
 * rasters are kept per path and pixel size within a byte budget. The tests tell a kept raster from
 * a redrawn one by comparing surface pointers. For that they hold on to the earlier surface, so
 * that its address cannot be given to a new one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "RenderSupport.h"
#include "ui/render/ImageCache.h"

namespace ui::render {
namespace {

using namespace testing;

// Absolute width and height win over the viewBox, with or without "px". Percentages say nothing
// without a container, so the viewBox decides there, and with neither there is no size.
TEST(ImageCache, IntrinsicSizeFromWidthHeightElseViewBox) {
    const auto dir = scratch("intrinsic");
    struct Case {
        const char* svg;
        std::optional<Size> expected;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"/>)", Size{30, 20}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="30px" height="20px" viewBox="0 0 3 2"/>)",
         Size{30, 20}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48"/>)", Size{64, 48}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 8 4"/>)",
         Size{8, 4}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", std::nullopt},
        {"not svg at all", std::nullopt},
    };
    ImageCache cache;
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a file name of its own, because the one cache remembers its answer by
        // path.
        const std::string path = writeFile(dir / ("case" + std::to_string(n++) + ".svg"), c.svg);
        EXPECT_EQ(cache.intrinsicSize(path), c.expected) << c.svg;
    }
    // The parentheses keep the preprocessor from splitting the macro's arguments at the comma
    // inside the braces.
    EXPECT_EQ(cache.intrinsicSize("symbol:backpack.fill"), (Size{24, 24}));
    EXPECT_EQ(cache.intrinsicSize("symbol:backpack"), (Size{24, 24}));
    EXPECT_EQ(cache.intrinsicSize("symbol:"), std::nullopt);
    EXPECT_EQ(cache.intrinsicSize((dir / "absent.svg").string()), std::nullopt);
    EXPECT_EQ(cache.intrinsicSize(dir.string()), std::nullopt); // a folder
    // A drawing is small: past 8 MiB the file is not read at all, however valid.
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><!--)";
    // The filler goes inside an XML comment, so both files are valid drawings of 30 × 20 and
    // differ in length only.
    const std::string tail = "--></svg>";
    const std::size_t cap = 8u << 20;
    // Taking head and tail off the cap makes the file exactly 8,388,608 bytes, the largest that is
    // read. The next one has a single byte more.
    const std::string atCap =
        writeFile(dir / "at-cap.svg", head + std::string(cap - head.size() - tail.size(), ' ') + tail);
    const std::string pastCap =
        writeFile(dir / "past-cap.svg", head + std::string(cap + 1 - head.size() - tail.size(), ' ') + tail);
    EXPECT_EQ(cache.intrinsicSize(atCap), (Size{30, 20}));
    EXPECT_EQ(cache.intrinsicSize(pastCap), std::nullopt);
}

// Six threads draw the same list 20 times each through one cache. The pixels must match the
// reference, and the parse count must stay at one per path.
TEST(ImageCache, EachPathIsParsedOnceAcrossThreads) {
    const auto dir = scratch("once");
    const std::string picture =
        writeFile(dir / "p.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
        <circle cx="4" cy="4" r="4" fill="#123456"/></svg>)");
    const std::string missing = (dir / "absent.svg").string();
    ImageCache cache;
    RenderOptions options = at(3);
    // Only a pointer is stored, so the cache has to outlive the renders; the threads are joined
    // before it goes out of scope.
    options.images = &cache;
    const DisplayList list{{40, 20},
                           {item(DrawImage{{0, 0, 20, 20}, picture}),
                            item(DrawImage{{20, 0, 20, 20}, missing}),
                            item(DrawImage{{20, 0, 10, 10}, "symbol:backpack", true, Color::white})}};
    SurfacePtr reference = renderToSurface(list, options);
    ASSERT_TRUE(reference);
    // 20 points at scale 3 are 60 rows, and stride counts the bytes of a row with its padding.
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(reference.get())) * 60;
    // Each thread writes to its own element, so no lock is needed. The main thread checks the
    // counts after joining.
    std::vector<int> differing(6, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < differing.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                SurfacePtr s = renderToSurface(list, options);
                if (std::memcmp(cairo_image_surface_get_data(s.get()),
                                cairo_image_surface_get_data(reference.get()), bytes) != 0)
                    ++differing[t];
                (void)cache.intrinsicSize(picture);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int d : differing)
        EXPECT_EQ(d, 0);
    EXPECT_EQ(cache.parseCount(), 3u); // the picture, the missing one (remembered), the symbol
}

// The same name and size give the same surface, and another size gives another one. A side of 0 or
// 5000 pixels is refused.
TEST(ImageCache, RasterIsKeptPerPixelSize) {
    ImageCache cache;
    SurfacePtr a(cache.raster("symbol:backpack.fill", 48, 48));
    SurfacePtr b(cache.raster("symbol:backpack.fill", 48, 48));
    SurfacePtr c(cache.raster("symbol:backpack.fill", 72, 72));
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(cairo_image_surface_get_width(c.get()), 72);
    EXPECT_FALSE(cache.raster("symbol:backpack.fill", 0, 10));
    EXPECT_FALSE(cache.raster("symbol:backpack.fill", 5000, 10));
    EXPECT_FALSE(cache.raster("symbol:nothing", 10, 10));
    // The unknown symbol counts as a parse too; the three sizes of the known one share a single
    // parse.
    EXPECT_EQ(cache.parseCount(), 2u);
}

TEST(ImageCache, RastersKeptWithinTheBudgetLeastRecentlyUsedGoFirst) {
    ImageCache cache;
    // Four bytes per pixel: 6400 and 1600. The budget of 12800 holds exactly two of the large
    // rasters.
    const std::size_t bytes40 = 40 * 40 * 4, bytes20 = 20 * 20 * 4;
    cache.setRasterBudget(2 * bytes40);
    SurfacePtr a(cache.raster("symbol:backpack", 40, 40));
    SurfacePtr b(cache.raster("symbol:backpack.fill", 40, 40));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(cache.rasterBytes(), 2 * bytes40);
    SurfacePtr again(cache.raster("symbol:backpack", 40, 40)); // a is now the most recent
    EXPECT_EQ(again.get(), a.get());
    // 12800 + 1600 = 14400 is over the budget. Because a was just asked for again, b is the
    // oldest, and dropping it leaves 8000.
    SurfacePtr c(cache.raster("symbol:backpack", 20, 20)); // over budget: b goes
    EXPECT_EQ(cache.rasterBytes(), bytes40 + bytes20);
    // Bringing this one back makes 14400 again. Now a is the oldest, as c was drawn after its last
    // use.
    SurfacePtr b2(cache.raster("symbol:backpack.fill", 40, 40));
    EXPECT_NE(b2.get(), b.get()); // drawn anew, the same pixels
    EXPECT_EQ(
        std::memcmp(cairo_image_surface_get_data(b2.get()), cairo_image_surface_get_data(b.get()), bytes40),
        0);
    SurfacePtr c2(cache.raster("symbol:backpack", 20, 20)); // c stayed: b2 pushed out a
    EXPECT_EQ(c2.get(), c.get());
    EXPECT_EQ(cache.rasterBytes(), bytes40 + bytes20);
    // Dropping a raster does not drop the parsed drawing, so redrawing needs no new parse.
    EXPECT_EQ(cache.parseCount(), 2u);
}

// The budget is one byte short of a 40 × 40 raster. The caller still gets the surface, but the
// cache does not keep it, while the 400 bytes of a 10 × 10 one fit.
TEST(ImageCache, ABudgetTooSmallKeepsNothingButStillDraws) {
    ImageCache cache;
    cache.setRasterBudget(40 * 40 * 4 - 1);
    SurfacePtr big(cache.raster("symbol:backpack", 40, 40));
    ASSERT_TRUE(big);
    EXPECT_EQ(cairo_image_surface_get_width(big.get()), 40);
    EXPECT_EQ(cache.rasterBytes(), 0u);
    SurfacePtr small(cache.raster("symbol:backpack", 10, 10));
    EXPECT_EQ(cache.rasterBytes(), 10u * 10 * 4);
    cache.setRasterBudget(0); // lowering the budget gives up what no longer fits
    EXPECT_EQ(cache.rasterBytes(), 0u);
    EXPECT_EQ(cache.rasterBudget(), 0u);
    SurfacePtr again(cache.raster("symbol:backpack", 10, 10));
    EXPECT_NE(again.get(), small.get());
    EXPECT_EQ(cache.rasterBytes(), 0u);
    EXPECT_EQ(cairo_surface_status(small.get()),
              CAIRO_STATUS_SUCCESS); // a caller's reference outlives the cache's
}

TEST(ImageCache, RasterAndVectorDrawingAgree) {
    // An image target draws through the raster, an SVG through the vectors; the same picture
    // rendered back must cover the same pixels.
    const auto dir = scratch("agree");
    const DisplayList list{{24, 24},
                           {item(DrawImage{{0, 0, 24, 24}, "symbol:backpack.fill", true, Color::black})}};
    SurfacePtr direct = renderToSurface(list, at(2));
    // 24 points at scale 2 make the SVG 48 pixels wide, the size at which it is rasterised below,
    // so both pictures compare pixel by pixel.
    ASSERT_TRUE(writeSVG(list, at(2), (dir / "b.svg").string()).ok());
    ImageCache cache;
    SurfacePtr viaSVG(cache.raster((dir / "b.svg").string(), 48, 48));
    ASSERT_TRUE(viaSVG);
    int differing = 0;
    // The symbol is plain black, so alpha alone describes it. A difference of up to 32 of 255
    // passes as edge smoothing.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (std::abs(pixelAt(direct.get(), x, y).a - pixelAt(viaSVG.get(), x, y).a) > 32) ++differing;
    EXPECT_LT(differing, 24); // of 2304: antialiasing only
}

} // namespace
} // namespace ui::render
