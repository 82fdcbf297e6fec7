// Drawing a medium widget's display list at scale 3, against cairo's PNG encoding of the result.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/render/ImageCache.h"
#include "ui/render/Render.h"

namespace {

using namespace ui;

// A picture that is absent from the source tree is replaced by a symbol, so the benchmark still
// runs, though it then draws something else and its times are not comparable with a full set.
std::string picture(const std::string& name) {
    const auto path = std::filesystem::path(PIBO_SOURCE_DIR) / "PiboWidget" / "Resources" / (name + ".svg");
    return std::filesystem::exists(path) ? path.string() : "symbol:backpack.fill";
}

// About 60 items, laid out like the medium widget: scene, shade, heroine, chips, texts, gauge,
// goods rows and the research row.
DisplayList mediumWidget() {
    DisplayList list{{338, 158}, {}};
    // Most items are foreground in the standard group, so those are the defaults. Only the first
    // item, the full-size fill, is marked as background.
    auto add = [&](DrawOp op, DrawGroup group = DrawGroup::standard, bool background = false) {
        list.items.push_back({std::move(op), group, background});
    };
    const Color white = Color::white, gold = Color::sRGB(1, 0.81, 0.29), secondary = Color::white.opacity(0.75);
    auto font = [](double size, Font::Weight weight, bool digits = false) { return FontSpec{Font::system(size, weight), digits}; };
    add(FillRect{{0, 0, 338, 158}, Color::sRGB(0.10, 0.13, 0.14)}, DrawGroup::standard, true);
    // The clip holds until the matching PopClip. It is needed because the scene is 174 wide, from
    // -20 to 154, and would otherwise spill over the column to the right of the 134-point square.
    add(PushClip{{0, 0, 134, 134}});
    add(DrawImage{{-20, 0, 174, 134}, picture("pibo_widget_scene_3")}, DrawGroup::fullColor);
    // The gradient runs from y = 67 to y = 134, so the shade begins at the middle of the square
    // and is darkest at its bottom edge.
    add(FillRect{{0, 0, 134, 134}, LinearGradientPaint{{{Color::black.opacity(0), 0}, {Color::black.opacity(0.62), 1}}, {67, 67}, {67, 134}}});
    add(DrawImage{{25, 20, 84, 84}, picture("pibo_widget_pibo")}, DrawGroup::fullColor);
    add(FillCapsule{{30, 106, 74, 20}, gold});
    add(DrawText{{38, 120}, "Tap to collect", font(11, Font::Weight::bold), Color::sRGB(0.17, 0.11, 0)});
    add(PopClip{});
    add(DrawText{{146, 22}, "Pibo's Backpack", font(12, Font::Weight::semibold), secondary});
    add(FillCapsule{{250, 10, 44, 14}, gold.opacity(0.2)});
    add(DrawText{{255, 20}, "UPGRADE", font(9, Font::Weight::bold), gold});
    add(DrawText{{146, 50}, "Full in", font(11, Font::Weight::regular), secondary});
    add(DrawText{{186, 50}, "1:02:03", font(20, Font::Weight::bold, true), white});
    add(FillCapsule{{146, 58, 180, 4}, Color::white.opacity(0.25)});
    // The gauge's filled part lies over its track and must come after it: 120 of 180 points, two
    // thirds full.
    add(FillCapsule{{146, 58, 120, 4}, Color::sRGB(0.31, 0.79, 0.73)}, DrawGroup::accent);
    const char* goods[] = {"pibo_widget_gold", "pibo_widget_exp", "pibo_widget_ruby"};
    const char* amounts[] = {"12,345", "6,789", "42"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 18 points apart, so the icons start at y = 70, 88 and 106, with each amount's
        // text placed 12 below its icon's top.
        add(DrawImage{{146, 70 + 18.0 * i, 15, 15}, picture(goods[i])}, DrawGroup::fullColor);
        add(DrawText{{167, 82 + 18.0 * i}, amounts[i], font(12.5, Font::Weight::semibold, true), white});
    }
    // Decorations that a richer tree adds: separators, dots and a ring.
    for (int i = 0; i < 24; ++i) add(FillRect{{146 + 7.5 * i, 126, 4, 1}, Color::white.opacity(0.1)});
    for (int i = 0; i < 8; ++i) add(FillEllipse{{300, 70 + 6.0 * i, 3, 3}, Color::white.opacity(0.3)});
    add(StrokeArc{{306, 96}, 10, 2, 0, 360, Color::white.opacity(0.2)});
    add(StrokeArc{{306, 96}, 10, 2, 0, 220, gold});
    // The research row is drawn into a layer of its own. Every push needs its pop, or the texts
    // after the row would land in the layer as well.
    add(PushLayer{0.9});
    add(FillRect{{0, 134, 338, 24}, Color::sRGB(0.08, 0.10, 0.11)});
    add(DrawImage{{10, 138, 16, 16}, picture("pibo_widget_research")}, DrawGroup::fullColor);
    add(DrawText{{31, 150}, "Ancient ruins survey", font(12, Font::Weight::semibold), white});
    add(DrawText{{266, 150}, "12:34:56", font(12, Font::Weight::bold, true), white});
    add(PopLayer{});
    // Vietnamese and Korean text brings shaping of characters outside ASCII into the measured
    // drawing.
    add(DrawText{{200, 112}, "Bắt đầu Phiêu lưu", font(11, Font::Weight::medium), secondary});
    add(DrawText{{146, 112}, "피보", font(11, Font::Weight::medium), secondary});
    add(DrawText{{146, 140}, "", font(11, Font::Weight::medium), secondary});
    return list;
}

// The members are initialised in the order they are declared, and the surface is rendered from the
// other two, so it has to stay last.
struct Fixture {
    DisplayList list = mediumWidget();
    ui::render::RenderOptions options;
    ui::render::SurfacePtr surface = ui::render::renderToSurface(list, options); // also parses every picture once
};

// Built on the first call and shared by all three benchmarks. The surface already holds a finished
// picture then, so BM_EncodePNG has something to encode even when BM_Draw has not run.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Draw(benchmark::State& state) {
    Fixture& f = fixture();
    cairo_t* cr = cairo_create(f.surface.get());
    // The list is in points and the surface in pixels, so the context takes the scale the surface
    // was made with: at 3, 338 × 158 points cover 1014 × 474 pixels.
    cairo_scale(cr, f.options.scale, f.options.scale);
    for (auto _ : state) {
        // Wipes the previous iteration's picture, since translucent items would otherwise build up
        // on it. The save and restore confine the CLEAR operator to this paint; left in place, it
        // would make the drawing below erase instead.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        ui::render::render(cr, f.list, f.options);
        // Completes any pending drawing inside the timed loop, so that it is counted.
        cairo_surface_flush(f.surface.get());
    }
    cairo_destroy(cr);
    state.counters["items"] = double(f.list.items.size());
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond);

// Cairo hands over the PNG in pieces, one call for each, so every piece is added at the end of the
// vector passed as the closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<unsigned char>*>(closure)->insert(static_cast<std::vector<unsigned char>*>(closure)->end(), data,
                                                                data + length);
    return CAIRO_STATUS_SUCCESS;
}

void BM_EncodePNG(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        // Without this the pictures would pile up and the byte counter would report their sum.
        // Clearing keeps the capacity, so later iterations need not grow the buffer again.
        bytes.clear();
        cairo_surface_write_to_png_stream(f.surface.get(), append, &bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodePNG)->Unit(benchmark::kMillisecond);

void BM_ParsesOnce(benchmark::State& state) {
    // Drawing again parses nothing: every picture comes from the cache.
    Fixture& f = fixture();
    // Read after fixture(), whose first call parses the pictures; taken earlier, the count would
    // include that work.
    const std::size_t before = ui::render::ImageCache::shared().parseCount();
    for (auto _ : state) benchmark::DoNotOptimize(ui::render::renderToSurface(f.list, f.options));
    // The total over all iterations, not an average, so a single repeated parse is visible.
    state.counters["parses"] = double(ui::render::ImageCache::shared().parseCount() - before);
}
BENCHMARK(BM_ParsesOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
