#pragma once
// The widget host: the command that asks an extension's provider for entries and prints them.
//
//   <program> [--container DIR] [--now SECONDS] [--languages TAGS] COMMAND [options]
//
// Output is one JSON document on stdout; bad usage is one line on stderr and exit status 2.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Date.h"
#include "widgetkit/AnyWidget.h"
#include "widgetkit/TimelineProvider.h"

namespace widgetkit::host {

enum class ExitStatus : int {
    success = 0,
    failure = 1, // the command could not do its work (a file it could not write)
    usage = 2,   // unknown command or option, a missing or bad value
};

// The erased entries and providers belong to the widget kit; the host's commands name them here.
using widgetkit::AnyEntry;
using widgetkit::AnyTimeline;
using widgetkit::AnyTimelineProvider;
using widgetkit::AnyWidgetConfiguration;
using widgetkit::eraseEntry;

// What the host knows of the extension it runs.
struct Extension {
    std::string programName;                  // the command's name; also names its data folder
    std::string containerEnvironmentVariable; // overrides the default container when set
    std::string appGroup;                     // the group whose container holds the extension's defaults
    std::string kind;                         // the widget's kind
    AnyTimelineProvider provider;
    // The widget's configuration, evaluated again by each command that shows it; none for a host that
    // only answers the provider's requests.
    std::function<AnyWidgetConfiguration()> configuration;
};

// Parses the command line, sets the process clock, the preferred languages and the app group's container
// for the extension, and runs the command.
int run(int argc, const char* const* argv, const Extension& extension);
int run(int argc, const char* const* argv, const Extension& extension, std::ostream& out, std::ostream& err);

} // namespace widgetkit::host
