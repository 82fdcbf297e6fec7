#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "ui/render/ImageCache.h"

namespace ui::render {
namespace {

using namespace testing;

const Color green = Color::sRGB(0, 1, 0);

// A container background, a half-transparent green square (default group), a blue square (accent
// group), and one red picture each in the full-colour and the default group.
struct ModeList {
    std::filesystem::path dir = scratch("modes");
    std::string redSVG = writeFile(dir / "red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
        <rect width="4" height="4" fill="#ff0000"/></svg>)");
    DisplayList list{{50, 10},
                     {item(FillRect{{0, 0, 50, 10}, Color::sRGB(0.5, 0.2, 0.1)}, DrawGroup::standard, true),
                      item(FillRect{{10, 0, 10, 10}, green.opacity(0.5)}),
                      item(FillRect{{20, 0, 10, 10}, Color::sRGB(0, 0, 1)}, DrawGroup::accent),
                      item(DrawImage{{30, 0, 10, 10}, redSVG}, DrawGroup::fullColor),
                      item(DrawImage{{40, 0, 10, 10}, redSVG})}};
};

TEST(RenderModes, FullColorDrawsColoursAsGiven) {
    ModeList m;
    SurfacePtr s = renderToSurface(m.list, at(1));
    EXPECT_EQ(pixelAt(s.get(), 5, 5).r, 128); // container background
    EXPECT_EQ(pixelAt(s.get(), 25, 5).b, 255);
    EXPECT_EQ(pixelAt(s.get(), 35, 5).r, 255);
    EXPECT_EQ(pixelAt(s.get(), 45, 5).r, 255);
}

TEST(RenderModes, AccentedTintsGroupsAndKeepsFullColorPictures) {
    ModeList m;
    RenderOptions options = at(1, WidgetRenderingMode::accented);
    options.accentedBackdrop = Color::sRGB(0, 0, 0.2);
    options.accentedDefault = Color::white;
    options.accentedAccent = Color::sRGB(1, 1, 0);
    SurfacePtr s = renderToSurface(m.list, options);
    const Pixel backdrop = pixelAt(s.get(), 5, 5); // the backdrop replaces the container background
    EXPECT_EQ(backdrop.r, 0);
    EXPECT_EQ(backdrop.b, 51);
    EXPECT_EQ(backdrop.a, 255);
    const Pixel half = pixelAt(s.get(), 15, 5); // white at the green's alpha over the backdrop
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.g, 128, 1);
    EXPECT_NEAR(half.b, 153, 1);
    const Pixel accent = pixelAt(s.get(), 25, 5); // opaque, so all accent colour
    EXPECT_EQ(accent.r, 255);
    EXPECT_EQ(accent.g, 255);
    EXPECT_EQ(accent.b, 0);
    const Pixel kept = pixelAt(s.get(), 35, 5); // full-colour picture untouched
    EXPECT_EQ(kept.r, 255);
    EXPECT_EQ(kept.g, 0);
    EXPECT_EQ(kept.b, 0);
    const Pixel desaturated = pixelAt(s.get(), 45, 5); // red's luminance (0.2126) in white
    EXPECT_NEAR(desaturated.r, 54, 2);
    EXPECT_NEAR(desaturated.g, 54, 2);
    EXPECT_NEAR(desaturated.b, 0.2126 * 255 + 0.7874 * 51, 2);
}

TEST(RenderModes, VibrantTurnsLuminanceIntoWhite) {
    ModeList m;
    SurfacePtr s = renderToSurface(m.list, at(1, WidgetRenderingMode::vibrant));
    EXPECT_TRUE(inkFree(s.get(), 0, 0, 10, 10)); // no container background
    for (int x = 0; x < 50; ++x) {
        const Pixel p = pixelAt(s.get(), x, 5);
        if (p.a == 0) continue;
        EXPECT_EQ(p.r, 255) << x; // every pixel white…
        EXPECT_EQ(p.g, 255) << x;
        EXPECT_EQ(p.b, 255) << x;
    }
    EXPECT_NEAR(pixelAt(s.get(), 15, 5).a, 0.5 * 0.7152 * 255, 2); // …at alpha times luminance
    EXPECT_NEAR(pixelAt(s.get(), 25, 5).a, 0.0722 * 255, 2);
    EXPECT_NEAR(pixelAt(s.get(), 35, 5).a, 0.2126 * 255, 2);
}

TEST(RenderModes, VibrantDarkPaintDarkensWhatLiesBelow) {
    // A black shade over white text leaves less white, not the white text as it was.
    const DisplayList list{{10, 10},
                           {item(FillRect{{0, 0, 10, 10}, Color::white}), item(FillRect{{0, 5, 10, 5}, Color::black.opacity(0.5)})}};
    SurfacePtr s = renderToSurface(list, at(1, WidgetRenderingMode::vibrant));
    EXPECT_EQ(pixelAt(s.get(), 5, 2).a, 255);
    EXPECT_NEAR(pixelAt(s.get(), 5, 7).a, 128, 1);
}

TEST(RenderModes, TemplateSymbolTakesItsGroupsColour) {
    RenderOptions options = at(1, WidgetRenderingMode::accented);
    options.accentedAccent = Color::sRGB(0, 1, 0);
    options.accentedBackdrop = Color::clear;
    const DisplayList list{{24, 24}, {item(DrawImage{{0, 0, 24, 24}, "symbol:backpack.fill", true, Color::sRGB(1, 0, 0)}, DrawGroup::accent)}};
    SurfacePtr s = renderToSurface(list, options);
    int inked = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Pixel p = pixelAt(s.get(), x, y);
            if (p.a < 200) continue;
            ++inked;
            EXPECT_EQ(p.g, 255);
            EXPECT_EQ(p.r, 0);
        }
    EXPECT_GT(inked, 100);
}

TEST(RenderModes, SvgFollowsTheModeToo) {
    ModeList m;
    const auto path = m.dir / "vibrant.svg";
    ASSERT_TRUE(writeSVG(m.list, at(1, WidgetRenderingMode::vibrant), path.string()).ok());
    const std::string svg = readFile(path);
    // The container background's colour (#80331a) is gone; only white ink is left.
    EXPECT_EQ(svg.find("rgb(50.196078%,20%,10.196078%)"), std::string::npos);
    EXPECT_EQ(svg.find("rgb(0%,100%,0%)"), std::string::npos);
    EXPECT_NE(svg.find("rgb(100%,100%,100%)"), std::string::npos);
}

} // namespace
} // namespace ui::render
