#pragma once
// What describe, render, tap and gallery share: the screen table, value parsing, the choice of family
// and entry, laying a widget out and writing files whole.
#include <CLI/CLI.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Environment.h"
#include "ui/Layout.h"
#include "widgetkit/AnyWidget.h"
#include "widgetkit/WidgetFamily.h"
#include "widgetkit/host/Command.h"

namespace widgetkit::host::drawing {

// One row of the screen table: the screen in points and the widget sizes it gives each family.
struct Screen {
    int width = 0, height = 0;
    ui::Size small, medium, large, circular, rectangular, inlineSize;
    ui::Size size(WidgetFamily family) const;
};
const std::vector<Screen>& screens();
const Screen& defaultScreen(); // 393×852

// A finite decimal number, sign and fraction allowed; nothing for any other text.
std::optional<double> parseNumber(std::string_view text);
// "WxH" with two positive finite numbers.
std::optional<ui::Size> parseSize(std::string_view text);
// MAJOR.MINOR of the systems the host draws for: 17.0 and 18.0.
std::optional<ui::SystemVersion> parseSystem(std::string_view text);
std::optional<ui::WidgetRenderingMode> parseMode(std::string_view text);
const char* modeName(ui::WidgetRenderingMode mode);

// fullColor on the home screen, vibrant on the lock screen.
ui::WidgetRenderingMode defaultMode(WidgetFamily family);

// --family and the choice of entry, shared by render and tap.
struct WidgetOptions {
    std::string family;
    std::string entry;
    bool snapshot = false;
    bool placeholder = false;
    CLI::Option* entryOption = nullptr;

    void add(CLI::App& app);
};

// The widget's configuration, the family and the entry that the options name.
struct Subject {
    AnyWidgetConfiguration configuration;
    WidgetFamily family;
    AnyEntry entry;
};

// Nothing, after reporting the fault (exit status in `status`), when the options do not name an
// entry of a supported family.
std::optional<Subject> resolve(const HostContext& context, const WidgetOptions& options, ExitStatus& status);

// The family of that name among the configuration's; a usage fault otherwise.
std::optional<WidgetFamily> supportedFamily(const AnyWidgetConfiguration& configuration,
                                            std::string_view text, std::string& fault);

// The configuration evaluated now; nothing, reported, for a host without a widget to draw.
std::optional<AnyWidgetConfiguration> evaluate(const HostContext& context, ExitStatus& status);

ui::Environment environment(WidgetFamily family, ui::WidgetRenderingMode mode, ui::SystemVersion system,
                            foundation::Date renderClock, double scale);

// The entry's view, built in `env`, laid out in a widget of `size` with pango and the shared image cache.
ui::LayoutTree layOut(const AnyWidgetConfiguration& configuration, const AnyEntry& entry, ui::Size size,
                      const ui::Environment& env);

// Writes `contents` to a temporary file beside `path` and renames it into place: "" when done, else a
// one-line message; nothing is left behind on failure.
std::string writeFileAtomically(const std::string& path, std::string_view contents);

} // namespace widgetkit::host::drawing

namespace widgetkit::host {

Command describeCommand();
Command renderCommand();
Command tapCommand();
Command galleryCommand();

} // namespace widgetkit::host
