// tap: the URL that a tap at a point of the widget opens, as the widget is drawn on the default screen.
#include <memory>
#include <string>

#include "Drawing.h"
#include "ui/HitTest.h"
#include "widgetkit/host/JSONWriter.h"

namespace widgetkit::host {
namespace {

// The coordinates stay text until tap parses them, so a bad number is answered through usageError
// with the option's name and the text as typed.
struct TapOptions {
    drawing::WidgetOptions widget;
    std::string x, y;
};

ExitStatus tap(const HostContext& context, const TapOptions& o) {
    std::optional<double> x = drawing::parseNumber(o.x), y = drawing::parseNumber(o.y);
    if (!x) return usageError(context, "--x: not a finite number: '" + o.x + "'");
    if (!y) return usageError(context, "--y: not a finite number: '" + o.y + "'");
    ExitStatus status = ExitStatus::success;
    // When no subject comes back, status is the only result left, and it is returned as it stands.
    std::optional<drawing::Subject> subject = drawing::resolve(context, o.widget, status);
    if (!subject) return status;
    const ui::Size size = drawing::defaultScreen().size(subject->family);
    // The range is half open: on a widget 100 points wide, 99.5 is inside and 100 is outside. The
    // size compared here is also the one laid out below, so the check and the layout agree on the
    // edges.
    if (!(*x >= 0 && *x < size.width && *y >= 0 && *y < size.height))
        return usageError(context, "--x/--y: the point " + json::number(*x) + ", " + json::number(*y) +
                                       " lies outside the widget of " + json::number(size.width) + "x" +
                                       json::number(size.height) + " points");
    ui::Environment env = drawing::environment(subject->family, drawing::defaultMode(subject->family),
                                               ui::SystemVersion{18, 0}, subject->entry.date, 3);
    ui::LayoutTree tree = drawing::layOut(subject->configuration, subject->entry, size, env);
    std::optional<foundation::URL> url = ui::hitTest(tree, ui::Point{*x, *y});
    // A point that opens nothing prints the bare word null and still succeeds, so the output is
    // JSON either way.
    context.out << (url ? json::string(url->absoluteString()) : std::string("null")) << '\n';
    return ExitStatus::success;
}

} // namespace

Command tapCommand() {
    // Both closures share this object: the first binds the command-line options to its fields, and
    // the second reads them when the command runs, after tapCommand has returned.
    auto options = std::make_shared<TapOptions>();
    return {"tap", "Prints the URL that a tap at a point (in widget points) opens",
            [options](CLI::App& app) {
                options->widget.add(app);
                app.add_option("--x", options->x, "Points from the widget's leading edge")
                    ->type_name("X")
                    ->required();
                app.add_option("--y", options->y, "Points from the widget's top edge")
                    ->type_name("Y")
                    ->required();
            },
            [options](const HostContext& context) { return tap(context, *options); }};
}

} // namespace widgetkit::host
