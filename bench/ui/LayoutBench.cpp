// Layout and display-list generation of a medium widget's tree (about 60 nodes), on the product's
// measurers (pango, librsvg) and on fixed metrics. Compare with ui_render_bench's drawing and PNG encoding.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/Bundle.h"
#include "ui/FixedMetrics.h"
#include "ui/Layout.h"
#include "ui/render/ImageCache.h"
#include "ui/render/Text.h"

namespace {

using namespace ui;

// The result is unwrapped unchecked, so only literals that parse as URLs may be passed.
foundation::URL url(const char* s) {
    return *foundation::URL::fromString(s);
}

// Pictures fit their frame unless the caller asks otherwise; the scene behind the square is the
// only one here that passes fill.
View picture(const char* name, ContentMode mode = ContentMode::fit) {
    return Image(name)
        .resizable()
        .widgetAccentedRenderingMode(WidgetAccentedRenderingMode::fullColor)
        .aspectRatio(mode);
}

// An icon 15 points square beside its amount. The text stays on one line and may shrink to 0.7 of
// its size, 12.5 to 8.75 points, so measuring it can take more than one attempt.
View goodsRow(const char* icon, const char* amount) {
    return HStack(VerticalAlignment::center, 6,
                  {picture(icon).frame(15, 15), Text(amount)
                                                    .font(Font::system(12.5, Font::Weight::semibold))
                                                    .monospacedDigit()
                                                    .lineLimit(1)
                                                    .minimumScaleFactor(0.7)});
}

// Builds the whole tree from literals, so each benchmark lays out the same one. The height splits
// into a top part and a 24-point research row: for 338 × 158 the top part is 134 high, the square
// takes 134 × 134 and the column is left 204 wide.
View mediumWidget() {
    using foundation::Date;
    // Both intervals are tied to the render clock of environment(), 1500.5. That is exactly where
    // the countdown starts and 500.5 s into the 8000 s fill, so the tree does not depend on the
    // time of the run.
    foundation::DateInterval fill{Date(1000), Date(9000)}, countdown{Date(1500.5), Date(9000)};
    // Captures by copy because the closure runs during layout, when the size is known and this
    // function's locals are gone. Building the inner tree is therefore part of the measured layout
    // time.
    return GeometryReader([=](const GeometryProxy& proxy) {
               double h = proxy.size.height - 24;
               // Three layers from back to front: scene, shade, then figure and chip. The leading
               // spacer pushes the figure and chip to the bottom, 8 points above the edge. A
               // filling picture can be larger than the square, so the clip comes after the frame.
               View square = ZStack({picture("pibo_widget_scene_3", ContentMode::fill),
                                     LinearGradient({Color::black.opacity(0), Color::black.opacity(0.62)},
                                                    UnitPoint::center, UnitPoint::bottom),
                                     VStack(HorizontalAlignment::center, 0,
                                            {Spacer(0), picture("pibo_widget_pibo").frame(84, 84),
                                             Text("Tap to collect")
                                                 .font(Font::system(11, Font::Weight::bold))
                                                 .lineLimit(1)
                                                 .fixedSize()
                                                 .padding(Edge::horizontal, 9)
                                                 .padding(Edge::vertical, 4)
                                                 .background(Capsule(RoundedCornerStyle::continuous)
                                                                 .fill(Color::sRGB(1, 0.81, 0.29)))
                                                 .padding(Edge::top, 2)})
                                         .padding(Edge::bottom, 8)})
                                 .frame(h, h)
                                 .clipped();
               // The infinite maximum size makes the column take all the width the square leaves,
               // with its content held at the top left. Of 204 points, the 12-point insets leave
               // 180 for the rows. The countdown has the higher layout priority, so it is offered
               // space before its caption, and it may shrink from 20 to 12 points.
               View column =
                   VStack(
                       HorizontalAlignment::leading, 2,
                       {HStack(
                            VerticalAlignment::center, 5,
                            {Text("Pibo's Backpack")
                                 .font(Font::system(12, Font::Weight::semibold))
                                 .lineLimit(1),
                             Text("UPGRADE")
                                 .font(Font::system(9, Font::Weight::bold))
                                 .lineLimit(1)
                                 .minimumScaleFactor(0.7)
                                 .padding(Edge::horizontal, 5)
                                 .padding(Edge::vertical, 1)
                                 .background(
                                     Capsule(RoundedCornerStyle::continuous).fill(Color::white.opacity(0.2))),
                             Spacer(0)}),
                        HStack(VerticalAlignment::firstTextBaseline, 5,
                               {Text("Full in").font(Font::system(11)).lineLimit(1),
                                Text(countdown)
                                    .font(Font::system(20, Font::Weight::bold))
                                    .monospacedDigit()
                                    .lineLimit(1)
                                    .minimumScaleFactor(0.6)
                                    .layoutPriority(1)}),
                        Group({ProgressView(fill, false)})
                            .progressViewStyle(LinearProgressViewStyle())
                            .tint(Color::sRGB(0.31, 0.79, 0.73)),
                        VStack(HorizontalAlignment::leading, 2,
                               {goodsRow("pibo_widget_gold", "12,345"), goodsRow("pibo_widget_exp", "6,789"),
                                goodsRow("pibo_widget_ruby", "42")})})
                       .padding(Edge::horizontal, 12)
                       .padding(Edge::vertical, 5)
                       .frame(FrameBounds{
                           .maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
               // The countdown has a fixed 60-point slot, so the long title has to give way and is
               // cut in the middle. At 338 wide, the insets (22), icon (16), countdown (60),
               // spacer (6) and three gaps of 5 leave the title 219 points, which exercises
               // truncation along with plain measuring.
               View row = Link(url("app://open?to=guild_research&n=1500"),
                               HStack(VerticalAlignment::center, 5,
                                      {picture("pibo_widget_research").frame(16, 16),
                                       Text("Ancient ruins survey of the northern hills")
                                           .font(Font::system(12, Font::Weight::semibold))
                                           .lineLimit(1)
                                           .truncationMode(TruncationMode::middle),
                                       Spacer(6),
                                       Text(countdown)
                                           .font(Font::system(12, Font::Weight::bold))
                                           .monospacedDigit()
                                           .lineLimit(1)
                                           .multilineTextAlignment(TextAlignment::trailing)
                                           .frame(60, std::nullopt, Alignment::trailing)
                                           .layoutPriority(1)})
                                   .padding(Edge::leading, 10)
                                   .padding(Edge::trailing, 12)
                                   .frame(FrameBounds{.maxWidth = infinity, .maxHeight = infinity})
                                   .background(Color::sRGB(0.08, 0.10, 0.11)));
               // The two fixed heights, h and 24, add up to the height the reader was given,
               // because h was computed by subtracting the same 24. Change both together.
               return View(
                   VStack(HorizontalAlignment::center, 0,
                          {HStack(VerticalAlignment::center, 0, {square, column}).frame(std::nullopt, h),
                           row.frame(std::nullopt, 24)}));
           })
        .widgetURL(url("app://open?to=idle_reward&n=1500"))
        .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                             Color::sRGB(0.10, 0.13, 0.14));
}

// The same family and clock for every layout. Without a fixed clock, the countdown and the gauge
// would vary between runs and the timings would not be comparable.
Environment environment() {
    Environment env;
    env.widgetFamily = WidgetFamily::systemMedium;
    env.renderClock = foundation::Date(1500.5);
    return env;
}

// Counts the node itself and all its descendants, so a leaf gives 1 and a parent of two leaves
// gives 3.
std::size_t countNodes(const LayoutNode& n) {
    std::size_t k = 1;
    for (const auto& c : n.children)
        k += countNodes(c);
    return k;
}

// Points the main bundle at the source tree's pictures. The path is process-wide state, and the
// static initialiser sets it once, however many benchmarks call this. Each benchmark calls it
// before its first layout, since any of them may be run alone through a filter.
void resources() {
    static bool once = [] {
        foundation::Bundle::setMainResourcePath(std::string(PIBO_SOURCE_DIR) + "/PiboWidget/Resources");
        return true;
    }();
    (void)once;
}

// Layout with real text shaping and real picture sizes. The measurer lives outside the loop, so
// whatever it keeps from the warm-up layout serves the timed ones too. The warm-up's tree also
// supplies the node count.
void BM_LayoutPango(benchmark::State& state) {
    resources();
    View v = mediumWidget();
    ui::render::PangoTextMeasurer text;
    const auto& images = ui::render::ImageCache::shared();
    LayoutTree tree = layout(v, {338, 158}, environment(), text, images); // warm the font and picture caches
    for (auto _ : state)
        benchmark::DoNotOptimize(layout(v, {338, 158}, environment(), text, images));
    state.counters["nodes"] = double(countNodes(tree.root));
}
BENCHMARK(BM_LayoutPango)->Unit(benchmark::kMicrosecond);

// The same layout with the measurers replaced by fixed metrics, so the difference from
// BM_LayoutPango is roughly the cost of measuring text and pictures.
void BM_LayoutFixedMetrics(benchmark::State& state) {
    resources();
    View v = mediumWidget();
    FixedMetricsTextMeasurer text;
    FixedImageMeasurer images;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout(v, {338, 158}, environment(), text, images));
    // The measurer counts over the whole run, so the total is divided by the iterations: 400 calls
    // over 10 iterations would report 40 per layout.
    state.counters["measures"] = double(text.calls()) / double(state.iterations());
}
BENCHMARK(BM_LayoutFixedMetrics)->Unit(benchmark::kMicrosecond);

// Only draw() is timed. The tree is laid out once beforehand and reused, so a change in layout
// speed does not show up here.
void BM_DisplayList(benchmark::State& state) {
    resources();
    ui::render::PangoTextMeasurer text;
    LayoutTree tree =
        layout(mediumWidget(), {338, 158}, environment(), text, ui::render::ImageCache::shared());
    std::size_t items = 0;
    for (auto _ : state) {
        DisplayList list = draw(tree);
        // Overwritten each time rather than summed: the counter reports the length of one list.
        items = list.items.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_DisplayList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
