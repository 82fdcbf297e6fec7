/*
 * Turns the text options of the drawing commands into a configuration, a family and an entry, then
 * lays the entry out or writes a result to disk. WidgetOptions::add binds the options, and after
 * parsing resolve evaluates the configuration, checks the family and asks the provider for the
 * entry. Its result feeds layOut, together with an Environment. Faults are reported where they are
 * found: a function returns nothing and sets the caller's ExitStatus, while the parsers return
 * nothing and leave the message to their caller.
 */
#include "Drawing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "ui/render/ImageCache.h"
#include "ui/render/Text.h"

namespace widgetkit::host::drawing {

ui::Size Screen::size(WidgetFamily family) const {
    switch (family) {
    case WidgetFamily::systemSmall:
        return small;
    case WidgetFamily::systemMedium:
        return medium;
    case WidgetFamily::systemLarge:
        return large;
    case WidgetFamily::accessoryCircular:
        return circular;
    case WidgetFamily::accessoryRectangular:
        return rectangular;
    case WidgetFamily::accessoryInline:
        return inlineSize;
    }
    // Reached only by a value that none of the cases names.
    return small;
}

// Built once, on first use, and never changed, so references into it stay valid for the life of
// the program.
const std::vector<Screen>& screens() {
    // Columns: small, medium, large, circular, rectangular, inline. Screens that share a row share sizes.
    static const std::vector<Screen> table = [] {
        struct Row {
            std::vector<std::array<int, 2>> screens;
            Screen sizes;
        };
        // The two leading zeros of each row's sizes stand in for the screen's width and height,
        // which the loop below fills in. The first row thus yields 430×932 and 428×926, both with
        // a small widget of 170×170.
        const Row rows[] = {
            {{{430, 932}, {428, 926}},
             {0, 0, {170, 170}, {364, 170}, {364, 382}, {76, 76}, {172, 76}, {257, 26}}},
            {{{414, 896}}, {0, 0, {169, 169}, {360, 169}, {360, 379}, {76, 76}, {160, 72}, {248, 26}}},
            {{{414, 736}}, {0, 0, {159, 159}, {348, 157}, {348, 357}, {76, 76}, {170, 76}, {248, 26}}},
            {{{393, 852}, {390, 844}},
             {0, 0, {158, 158}, {338, 158}, {338, 354}, {72, 72}, {160, 72}, {234, 26}}},
            {{{375, 812}, {360, 780}},
             {0, 0, {155, 155}, {329, 155}, {329, 345}, {72, 72}, {157, 72}, {225, 26}}},
            {{{375, 667}}, {0, 0, {148, 148}, {321, 148}, {321, 324}, {68, 68}, {153, 68}, {225, 26}}},
        };
        std::vector<Screen> out;
        for (const Row& row : rows)
            for (auto [w, h] : row.screens) {
                Screen s = row.sizes;
                s.width = w;
                s.height = h;
                out.push_back(s);
            }
        return out;
    }();
    return table;
}

// Searches by size and not by position, so rows can be reordered. The first screen is only a
// fallback in case 393×852 leaves the table.
const Screen& defaultScreen() {
    for (const Screen& s : screens())
        if (s.width == 393 && s.height == 852) return s;
    return screens().front();
}

std::optional<double> parseNumber(std::string_view text) {
    std::string_view digits = text;
    // from_chars accepts a leading minus but not a plus, so the plus is dropped by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "12px" fails although 12 was read. from_chars also reads
    // "inf" and "nan", which the finiteness test turns away.
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits at the first 'x': "393x852" gives 393 and 852, while "1x2x3" fails because "2x3" is not a
// number. Zero and negative sides are refused too.
std::optional<ui::Size> parseSize(std::string_view text) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    std::optional<double> w = parseNumber(text.substr(0, x)), h = parseNumber(text.substr(x + 1));
    if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
    return ui::Size{*w, *h};
}

std::optional<ui::SystemVersion> parseSystem(std::string_view text) {
    if (text == "17.0") return ui::SystemVersion{17, 0};
    if (text == "18.0") return ui::SystemVersion{18, 0};
    return std::nullopt;
}

// Compares with modeName, so each mode's spelling is kept in one place. Case matters.
std::optional<ui::WidgetRenderingMode> parseMode(std::string_view text) {
    for (auto mode : {ui::WidgetRenderingMode::fullColor, ui::WidgetRenderingMode::accented,
                      ui::WidgetRenderingMode::vibrant})
        if (text == modeName(mode)) return mode;
    return std::nullopt;
}

const char* modeName(ui::WidgetRenderingMode mode) {
    switch (mode) {
    case ui::WidgetRenderingMode::fullColor:
        return "fullColor";
    case ui::WidgetRenderingMode::accented:
        return "accented";
    case ui::WidgetRenderingMode::vibrant:
        return "vibrant";
    }
    return "fullColor";
}

ui::WidgetRenderingMode defaultMode(WidgetFamily family) {
    return isAccessory(family) ? ui::WidgetRenderingMode::vibrant : ui::WidgetRenderingMode::fullColor;
}

// CLI11 keeps references to these members and writes to them while parsing, so this object must
// stay at the same address until parsing is done.
void WidgetOptions::add(CLI::App& app) {
    app.add_option("--family", family, "The family to draw: systemSmall, systemMedium, accessoryCircular, …")
        ->type_name("F")
        ->required();
    // The entry is kept as text so that an error can quote what was typed, and the option pointer
    // lets resolve tell an absent option from one that was given.
    entryOption =
        app.add_option("--entry", entry, "The timeline entry, counted from 0 (default: 0)")->type_name("N");
    CLI::Option* snapshotFlag = app.add_flag("--snapshot", snapshot, "The snapshot entry");
    CLI::Option* placeholderFlag = app.add_flag("--placeholder", placeholder, "The placeholder entry");
    // `excludes` returns the option it is called on, so this line pairs --entry with both flags.
    // The next line adds the last pair, and at most one of the three can be given.
    entryOption->excludes(snapshotFlag)->excludes(placeholderFlag);
    snapshotFlag->excludes(placeholderFlag);
}

// Calling an empty std::function would throw, hence the test. `status` is written only on failure,
// so callers may set it to success beforehand.
std::optional<AnyWidgetConfiguration> evaluate(const HostContext& context, ExitStatus& status) {
    if (!context.extension.configuration) {
        context.err << context.extension.programName << ": the extension has no widget to draw\n";
        status = ExitStatus::failure;
        return std::nullopt;
    }
    return context.extension.configuration();
}

std::optional<WidgetFamily> supportedFamily(const AnyWidgetConfiguration& configuration,
                                            std::string_view text, std::string& fault) {
    // The list of names is made first because both faults below quote it: one for a name that is
    // no family at all, the other for a real family that this widget lacks.
    std::string names;
    for (WidgetFamily f : configuration.supportedFamilies)
        names += (names.empty() ? "" : ", ") + std::string(name(f));
    std::optional<WidgetFamily> family = familyNamed(text);
    if (!family) {
        fault = "--family: unknown family '" + std::string(text) + "' (one of: " + names + ")";
        return std::nullopt;
    }
    for (WidgetFamily f : configuration.supportedFamilies)
        if (f == *family) return family;
    fault = "--family: the widget does not support " + std::string(text) + " (one of: " + names + ")";
    return std::nullopt;
}

namespace {

// A count of entries: decimal digits only.
std::optional<std::size_t> parseIndex(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading into an unsigned type refuses any sign, so "-1" and "+1" both fail, as do "2a" and a
    // number too large for size_t. "007" is accepted as 7.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// The family and the entry number are checked before the provider is asked for anything, so a
// malformed option costs no provider call.
std::optional<Subject> resolve(const HostContext& context, const WidgetOptions& options, ExitStatus& status) {
    std::optional<AnyWidgetConfiguration> configuration = evaluate(context, status);
    if (!configuration) return std::nullopt;
    std::string fault;
    std::optional<WidgetFamily> family = supportedFamily(*configuration, options.family, fault);
    if (!family) {
        status = usageError(context, fault);
        return std::nullopt;
    }
    std::optional<std::size_t> index;
    if (options.entryOption && options.entryOption->count() > 0) {
        index = parseIndex(options.entry);
        if (!index) {
            status = usageError(context, "--entry: not an entry number: '" + options.entry + "'");
            return std::nullopt;
        }
    }
    // The provider is always told the family's size on the default screen; the size used for
    // layout is passed to layOut separately.
    TimelineProviderContext request{*family, defaultScreen().size(*family), false};
    const AnyTimelineProvider& provider = configuration->provider;
    if (options.placeholder || options.snapshot) {
        // `provider` refers into the configuration, so the entry must be fetched before the next
        // line moves the configuration away.
        AnyEntry entry = options.placeholder ? provider.placeholder(request) : provider.snapshot(request);
        return Subject{std::move(*configuration), *family, std::move(entry)};
    }
    AnyTimeline timeline = provider.timeline(request);
    std::size_t n = index.value_or(0);
    // Also catches an empty timeline, where even entry 0 is out of range. With three entries,
    // --entry 3 is refused with the range "0 to 2".
    if (n >= timeline.entries.size()) {
        std::string range =
            timeline.entries.empty() ? "it has none" : "0 to " + std::to_string(timeline.entries.size() - 1);
        status =
            usageError(context, "--entry: " + options.entry + " is out of range: the timeline has " +
                                    std::to_string(timeline.entries.size()) + " entries (" + range + ")");
        return std::nullopt;
    }
    return Subject{std::move(*configuration), *family, std::move(timeline.entries[n])};
}

ui::Environment environment(WidgetFamily family, ui::WidgetRenderingMode mode, ui::SystemVersion system,
                            foundation::Date renderClock, double scale) {
    ui::Environment env;
    env.widgetFamily = family;
    env.widgetRenderingMode = mode;
    env.systemVersion = system;
    env.renderClock = renderClock;
    env.displayScale = scale;
    return env;
}

ui::LayoutTree layOut(const AnyWidgetConfiguration& configuration, const AnyEntry& entry, ui::Size size,
                      const ui::Environment& env) {
    static const ui::render::PangoTextMeasurer text; // thread-safe: each thread measures on its own context
    // The scope lasts until the function returns, so it covers the layout call as well as the
    // building of the view.
    ui::EnvironmentScope scope(env);                 // custom views build their bodies as they are made
    ui::View root = configuration.content(entry);
    return ui::layout(root, size, env, text, ui::render::ImageCache::shared());
}

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
    // The temporary file sits in the same directory because rename replaces a file in one step
    // only within a single file system. mkstemp overwrites the six X's in this string, which then
    // holds the real name.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    const char* data = contents.data();
    std::size_t left = contents.size();
    int error = 0;
    // write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
    // remaining 6. A call interrupted by a signal is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // mkstemp makes the file 0600; a finished file gets the usual permissions.
    if (!error && fchmod(fd, 0644) != 0) error = errno;
    // close runs even after an earlier error, so the descriptor is not leaked, but the first error
    // is the one kept for the message.
    if (::close(fd) != 0 && !error) error = errno;
    // Renaming comes last and only if every step before it worked, so `path` keeps its old
    // contents on failure.
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(error);
    }
    return "";
}

} // namespace widgetkit::host::drawing

namespace widgetkit::host {

// This order, after the request commands, is the one commands() hands on.
std::vector<Command> drawingCommands() {
    return {describeCommand(), renderCommand(), tapCommand(), galleryCommand()};
}

} // namespace widgetkit::host
