// Layout and drawing of each family from a fuzzed record at a fuzzed clock, as the host renders an
// entry: the widget's view built in the family's environment, laid out with pango and the picture
// cache, turned into a display list and drawn by cairo.
//
// Input: the record's JSON text, then a 16-byte trailer, little-endian:
//   double entry date | int32 render clock minus entry date, in seconds | family | mode | system | scale
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzInput.h"
#include "PiboProvider.h"
#include "PiboWidgetView.h"
#include "foundation/Bundle.h"
#include "ui/Layout.h"
#include "ui/render/ImageCache.h"
#include "ui/render/Render.h"
#include "ui/render/Text.h"

namespace {

struct Trailer {
    double date;
    std::int32_t clockOffset;
    std::uint8_t family, mode, system, scale;
};
static_assert(sizeof(Trailer) == 16);

// The widget sizes of the default screen (393×852 points).
struct FamilySize {
    ui::WidgetFamily family;
    ui::Size size;
};
constexpr FamilySize kFamilies[] = {
    {ui::WidgetFamily::systemSmall, {158, 158}},        {ui::WidgetFamily::systemMedium, {338, 158}},
    {ui::WidgetFamily::accessoryCircular, {72, 72}},    {ui::WidgetFamily::accessoryRectangular, {160, 72}},
    {ui::WidgetFamily::accessoryInline, {234, 26}},
};

bool isLockScreen(ui::WidgetFamily f) {
    return f == ui::WidgetFamily::accessoryCircular || f == ui::WidgetFamily::accessoryRectangular ||
           f == ui::WidgetFamily::accessoryInline;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::Bundle::setMainResourcePath(PIBO_SOURCE_DIR "/PiboWidget/Resources");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(Trailer)) return 0;
    Trailer t;
    std::memcpy(&t, data + size - sizeof t, sizeof t); // the build is little-endian, as the seeds are
    std::string_view text(reinterpret_cast<const char*>(data), size - sizeof t);
    // The host takes finite clocks only.
    if (!std::isfinite(t.date)) return 0;

    const FamilySize& family = kFamilies[t.family % std::size(kFamilies)];
    auto mode = static_cast<ui::WidgetRenderingMode>(t.mode % 3);
    ui::SystemVersion system{t.system % 2 ? 18 : 17, 0};
    // Accented mode exists from system 18.0 on; the host refuses it before.
    if (mode == ui::WidgetRenderingMode::accented && system.major < 18) mode = ui::WidgetRenderingMode::fullColor;
    // The host's defaults: vibrant on the lock screen.
    if (isLockScreen(family.family) && mode == ui::WidgetRenderingMode::fullColor) mode = ui::WidgetRenderingMode::vibrant;
    double scale = 1 + t.scale % 3;

    // An entry as the provider makes it: the record only when it is accepted at the entry's now.
    foundation::Date date(t.date);
    std::shared_ptr<const PiboPayload> record;
    if (auto decoded = PiboPayload::decode(text); decoded && PiboProvider::accepts(*decoded, truncatedInstant(date)))
        record = std::make_shared<const PiboPayload>(std::move(*decoded));
    PiboEntry entry{date, record};

    ui::Environment env;
    env.widgetFamily = family.family;
    env.widgetRenderingMode = mode;
    env.systemVersion = system;
    env.renderClock = foundation::Date(t.date + t.clockOffset);
    env.displayScale = scale;

    static const ui::render::PangoTextMeasurer measurer;
    ui::LayoutTree tree = [&] {
        ui::EnvironmentScope scope(env);
        ui::View view = PiboWidgetView(entry);
        return ui::layout(view, family.size, env, measurer, ui::render::ImageCache::shared());
    }();
    ui::DisplayList list = ui::draw(tree);

    ui::render::RenderOptions options;
    options.scale = scale;
    options.mode = mode;
    ui::render::SurfacePtr surface = ui::render::renderToSurface(list, options);
    FUZZ_CHECK(surface != nullptr);
    FUZZ_CHECK(cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS);
    return 0;
}
