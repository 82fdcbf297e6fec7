/*
 * Turns a command line into one run of one command and an exit status. The table from commands()
 * supplies the subcommands; run() registers them, parses the arguments, settles the clock, the
 * languages and the container path, and only then builds the HostContext that the chosen command
 * receives. Those settings go through static setters, so they belong to the process and not to one
 * call. A command writes its result to the context's out, and complaints go to err. Bad arguments
 * end in the usage status before any command has run.
 */
#include "widgetkit/host/Host.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "foundation/Clock.h"
#include "foundation/Locale.h"
#include "foundation/UserDefaults.h"
#include "widgetkit/host/Command.h"

namespace widgetkit::host {
namespace {

// A usage message has to stay on one line of err. Each line break becomes one space, so "a\r\nb"
// keeps two; trailing spaces go, and blank text ends up empty.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Seconds since 1970 with a fraction allowed; finite, and within the range that whole seconds take.
std::optional<double> parseSeconds(std::string_view text, std::string& fault) {
    std::string_view digits = text;
    // std::from_chars accepts a minus sign but no plus, so "+5" is read as "5".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text such as "12abc". The finite check is needed because
    // from_chars reads "inf" and "nan" as numbers.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        fault = "--now: not a finite number: '" + std::string(text) + "'";
        return std::nullopt;
    }
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The bounds are lopsided because -2^63 fits a signed 64-bit integer and 2^63 does not. The
    // limit is a power of two, so the double holds it exactly.
    if (value < -limit || value >= limit) {
        fault = "--now: out of the range of whole seconds: '" + std::string(text) + "'";
        return std::nullopt;
    }
    return value;
}

// Tags are cut at commas and nothing is trimmed or dropped: "de,en" gives two tags, and "de,"
// gives "de" and an empty one. Empty text gives no tags, not one empty tag.
std::vector<std::string> splitLanguages(const std::string& text) {
    std::vector<std::string> tags;
    if (text.empty()) return tags;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = text.find(',', from);
        tags.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return tags;
}

// A variable that is set but empty counts as unset, for the container and for HOME alike. Without
// either the result is an empty path, which run() passes on as it is.
std::string defaultContainer(const Extension& extension) {
    if (const char* fromEnv = std::getenv(extension.containerEnvironmentVariable.c_str()); fromEnv && *fromEnv)
        return fromEnv;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + "/.local/share/" + extension.programName + "/" + extension.appGroup;
}

} // namespace

int run(int argc, const char* const* argv, const Extension& extension) {
    return run(argc, argv, extension, std::cout, std::cerr);
}

int run(int argc, const char* const* argv, const Extension& extension, std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& message) {
        err << extension.programName << ": " << oneLine(message) << '\n';
        return static_cast<int>(ExitStatus::usage);
    };

    CLI::App app("Answers a widget's requests as the widget host would, and prints them as JSON.",
                 extension.programName);
    std::string container, now, languages;
    CLI::Option* containerOption =
        app.add_option("--container", container,
                       "App-group container; the suite is DIR/Library/Preferences/" + extension.appGroup +
                           ".plist (default: $" + extension.containerEnvironmentVariable + ", else ~/.local/share/" +
                           extension.programName + "/" + extension.appGroup + ")")
            ->type_name("DIR");
    CLI::Option* nowOption =
        app.add_option("--now", now, "The clock, seconds since 1970, fraction allowed (default: the real clock)")
            ->type_name("SECONDS");
    CLI::Option* languagesOption =
        app.add_option("--languages", languages,
                       "Preferred languages, comma-separated, most preferred first, taken verbatim; \"\" is the "
                       "empty list (default: LANGUAGE, LC_ALL, LC_MESSAGES, LANG)")
            ->type_name("TAGS");
    app.require_subcommand(0, 1); // none is reported below, naming the commands

    // table and subcommands are filled in step: subcommands[i] is the parser of table[i], and the
    // dispatch loop at the end relies on that.
    std::vector<Command> table = commands();
    std::vector<CLI::App*> subcommands;
    for (const Command& command : table) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        sub->fallthrough(); // global options may follow the command
        if (command.setup) command.setup(*sub);
        subcommands.push_back(sub);
    }

    // The handlers go from special to general: the help requests and ExtrasError derive from
    // ParseError, so its handler has to come last or it would take them all.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return static_cast<int>(ExitStatus::success);
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return static_cast<int>(ExitStatus::success);
    } catch (const CLI::ExtrasError& e) {
        std::vector<std::string> extras = app.remaining();
        bool commandGiven = false;
        for (CLI::App* sub : subcommands) commandGiven = commandGiven || sub->parsed();
        // With no command parsed, a first leftover such as "foo" is taken for a mistyped command.
        // One such as "--foo" gets the parser's own message.
        if (!commandGiven && !extras.empty() && !extras.front().starts_with("-"))
            return usage("unknown command: " + extras.front());
        return usage(e.what());
    } catch (const CLI::ParseError& e) {
        return usage(e.what());
    }

    std::optional<foundation::Date> fixedNow;
    if (nowOption->count() > 0) {
        std::string fault;
        auto seconds = parseSeconds(now, fault);
        if (!seconds) return usage(fault);
        fixedNow = foundation::Date(*seconds);
    }
    // Called without --now too, with an empty optional, so each run states its choice instead of
    // leaving what an earlier run in the process had set.
    foundation::Clock::setFixedNow(fixedNow);
    // The count tells a missing option from an empty one: --languages "" sets an empty list, while
    // no option passes std::nullopt.
    if (languagesOption->count() > 0)
        foundation::Locale::setPreferredLanguages(splitLanguages(languages));
    else
        foundation::Locale::setPreferredLanguages(std::nullopt);
    if (containerOption->count() == 0) container = defaultContainer(extension);
    foundation::AppGroup::setContainerPath(extension.appGroup, container);

    // Built after the setters above, because it reads the clock and the languages they settle.
    HostContext context{extension, foundation::Clock::system(), container, foundation::Locale::preferredLanguages(),
                        out, err};
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        ExitStatus status = table[i].run(context);
        out.flush();
        // Buffered output may fail only when flushed, for instance on a full disk, so the stream
        // is checked after the flush. A command's own failure status is kept.
        if (!out && status == ExitStatus::success) {
            err << extension.programName << ": could not write the output\n";
            return static_cast<int>(ExitStatus::failure);
        }
        return static_cast<int>(status);
    }
    std::string names;
    for (const Command& command : table) names += (names.empty() ? "" : ", ") + command.name;
    return usage("no command given (one of: " + names + ")");
}

} // namespace widgetkit::host
