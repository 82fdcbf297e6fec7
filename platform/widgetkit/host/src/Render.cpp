// render: one entry of one family as a PNG or SVG picture, and optionally its layout tree as JSON.
#include <memory>
#include <string>

#include "Drawing.h"
#include "ui/TreeDump.h"
#include "ui/render/ImageCache.h"
#include "ui/render/Render.h"
#include "widgetkit/host/JSONWriter.h"

namespace widgetkit::host {
namespace {

// The values stay text so that render() can check them and quote them in its own messages. The
// pointers tell a given option from a missing one by their count; they point at options the
// CLI::App owns, so they are of use only while that app lives.
struct RenderOptions {
    drawing::WidgetOptions widget;
    std::string clock, scale, mode, os, screen, size, out, tree;
    CLI::Option *clockOption = nullptr, *scaleOption = nullptr, *modeOption = nullptr, *osOption = nullptr,
                *screenOption = nullptr, *sizeOption = nullptr, *treeOption = nullptr;
};

// Only the text is lowered, and only its ASCII letters, so the suffix must be passed in lower
// case: "A.PNG" ends with ".png".
bool endsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Has to run before render(), which reads the option pointers without a null check. The parser
// writes into o later, so o must outlive the parsing.
void setUp(CLI::App& app, RenderOptions& o) {
    o.widget.add(app);
    o.clockOption =
        app.add_option("--clock", o.clock, "The render clock, seconds since 1970 (default: the entry's date)")
            ->type_name("SECONDS");
    o.scaleOption = app.add_option("--scale", o.scale, "Pixels per point (default: 3)")->type_name("S");
    o.modeOption =
        app.add_option("--mode", o.mode,
                       "fullColor, accented or vibrant (default: fullColor on the home screen, vibrant on "
                       "the lock screen)")
            ->type_name("MODE");
    o.osOption = app.add_option("--os", o.os, "The system version: 17.0 or 18.0 (default: 18.0)")
                     ->type_name("VERSION");
    o.screenOption =
        app.add_option("--screen", o.screen,
                       "The screen in points, whose row of the size table applies (default: 393x852)")
            ->type_name("WxH");
    o.sizeOption = app.add_option("--size", o.size, "The widget's size in points, in place of the screen's")
                       ->type_name("WxH");
    // An explicit size would make the screen's row pointless, so giving both is a parse error.
    o.screenOption->excludes(o.sizeOption);
    app.add_option("--out", o.out, "The picture: FILE.png or FILE.svg")->type_name("FILE")->required();
    o.treeOption = app.add_option("--tree", o.tree, "Also the layout tree as JSON")->type_name("FILE.json");
}

// Checks the values, resolves the entry, lays it out, draws it, and writes the picture and then
// the tree. A bad value ends in a usage error, a failed write in failure, and an entry that cannot
// be resolved in the status that resolve() has set.
ExitStatus render(const HostContext& context, const RenderOptions& o) {
    // Values first, so that a bad one is reported before the record is read.
    const bool svg = endsWith(o.out, ".svg");
    if (!svg && !endsWith(o.out, ".png"))
        return usageError(context, "--out: the file must end in .png or .svg: '" + o.out + "'");
    double scale = 3;
    if (o.scaleOption->count() > 0) {
        std::optional<double> s = drawing::parseNumber(o.scale);
        // Written as a negated comparison, which refuses a NaN along with zero and negative
        // numbers.
        if (!s || !(*s > 0)) return usageError(context, "--scale: not a positive number: '" + o.scale + "'");
        scale = *s;
    }
    // Stays empty when the option is missing: the default depends on the family, which is known
    // only once the entry is resolved.
    std::optional<ui::WidgetRenderingMode> mode;
    if (o.modeOption->count() > 0) {
        mode = drawing::parseMode(o.mode);
        if (!mode)
            return usageError(context,
                              "--mode: unknown mode '" + o.mode + "' (one of: fullColor, accented, vibrant)");
    }
    ui::SystemVersion system{18, 0};
    if (o.osOption->count() > 0) {
        std::optional<ui::SystemVersion> v = drawing::parseSystem(o.os);
        if (!v)
            return usageError(context, "--os: unknown system version '" + o.os + "' (one of: 17.0, 18.0)");
        system = *v;
    }
    // An empty mode never equals accented, so only an explicit --mode is tested here. The system
    // starts at 18.0, so reaching this error takes an --os option, and o.os has the text to quote.
    if (mode == ui::WidgetRenderingMode::accented && system < ui::SystemVersion{18, 0})
        return usageError(context, "--mode accented needs system 18.0 or later (--os " + o.os + ")");
    const drawing::Screen* screen = &drawing::defaultScreen();
    if (o.screenOption->count() > 0) {
        std::optional<ui::Size> s = drawing::parseSize(o.screen);
        if (!s) return usageError(context, "--screen: not a size WxH: '" + o.screen + "'");
        // Null stands for "no row matched". Width and height must both match in that order, so
        // 852x393 does not select the 393x852 row. The pointer is used after the loop, so the rows
        // must outlive it.
        screen = nullptr;
        for (const drawing::Screen& row : drawing::screens())
            if (row.width == s->width && row.height == s->height) screen = &row;
        if (!screen) {
            std::string known;
            for (const drawing::Screen& row : drawing::screens())
                known += (known.empty() ? "" : ", ") + std::to_string(row.width) + "x" +
                         std::to_string(row.height);
            return usageError(context, "--screen: unknown screen '" + o.screen + "' (one of: " + known + ")");
        }
    }
    std::optional<ui::Size> explicitSize;
    if (o.sizeOption->count() > 0) {
        explicitSize = drawing::parseSize(o.size);
        if (!explicitSize)
            return usageError(context, "--size: not a size WxH of positive numbers: '" + o.size + "'");
    }
    std::optional<double> clock;
    if (o.clockOption->count() > 0) {
        clock = drawing::parseNumber(o.clock);
        if (!clock) return usageError(context, "--clock: not a finite number: '" + o.clock + "'");
    }

    ExitStatus status = ExitStatus::success;
    std::optional<drawing::Subject> subject = drawing::resolve(context, o.widget, status);
    if (!subject) return status;
    // An explicit size wins over the screen's size for the family.
    const ui::Size size = explicitSize.value_or(screen->size(subject->family));
    // This check waits for the family, as the size may depend on it. At scale 200, for example, a
    // side of 200 points would need 40000 pixels.
    if (!ui::render::pixelSize(size, scale))
        return usageError(context, "--scale: a picture of " + json::number(size.width) + "x" +
                                       json::number(size.height) + " points at scale " + o.scale +
                                       " would exceed 32767 pixels a side");

    const ui::WidgetRenderingMode drawnMode = mode.value_or(drawing::defaultMode(subject->family));
    // The optional is tested, not its number, so --clock 0 means the start of 1970 and does not
    // fall back to the entry's date.
    const foundation::Date renderClock = clock ? foundation::Date(*clock) : subject->entry.date;
    ui::Environment env = drawing::environment(subject->family, drawnMode, system, renderClock, scale);
    // One picture draws each image about once: rasters kept for later would only cost memory.
    ui::render::ImageCache::shared().setRasterBudget(0);
    // The same tree feeds the picture and the --tree file, so both describe one layout.
    ui::LayoutTree tree = drawing::layOut(subject->configuration, subject->entry, size, env);

    ui::render::RenderOptions options;
    // Scale and mode repeat what the environment was given; the layout and the drawing have to
    // agree on them.
    options.scale = scale;
    options.mode = drawnMode;
    ui::DisplayList list = ui::draw(tree);
    ui::render::WriteResult written =
        svg ? ui::render::writeSVG(list, options, o.out) : ui::render::writePNG(list, options, o.out);
    if (!written) {
        context.err << context.extension.programName << ": " << written.error << '\n';
        return ExitStatus::failure;
    }
    // The tree is written only after the picture has succeeded. If it fails, the command reports
    // failure though the picture is already in place.
    if (o.treeOption->count() > 0) {
        std::string error =
            drawing::writeFileAtomically(o.tree, ui::treeJSON(tree, name(subject->family)) + "\n");
        if (!error.empty()) {
            context.err << context.extension.programName << ": " << error << '\n';
            return ExitStatus::failure;
        }
    }
    return ExitStatus::success;
}

} // namespace

// Both lambdas share one RenderOptions: the first binds the parser to it, the second reads what
// was parsed. Shared ownership keeps it alive after this function returns and when the Command is
// copied.
Command renderCommand() {
    auto options = std::make_shared<RenderOptions>();
    return {"render", "Draws one entry of one family as a PNG or SVG picture",
            [options](CLI::App& app) { setUp(app, *options); },
            [options](const HostContext& context) { return render(context, *options); }};
}

} // namespace widgetkit::host
