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
#include "widgetkit/TimelineProvider.h"

namespace widgetkit::host {

enum class ExitStatus : int {
    success = 0,
    failure = 1, // the command could not do its work (a file it could not write)
    usage = 2,   // unknown command or option, a missing or bad value
};

// One entry, whatever the extension's entry type: its date, whether it holds a record, and the entry itself
// for the commands that draw it.
struct AnyEntry {
    foundation::Date date;
    bool hasPayload = false;
    std::shared_ptr<const void> entry;
};

struct AnyTimeline {
    std::vector<AnyEntry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd;
};

// An entry that carries an optional record in `payload` reports whether it holds one.
template <TimelineEntry E>
AnyEntry eraseEntry(E entry) {
    AnyEntry any;
    any.date = entry.date;
    if constexpr (requires { static_cast<bool>(entry.payload); }) any.hasPayload = static_cast<bool>(entry.payload);
    any.entry = std::make_shared<const E>(std::move(entry));
    return any;
}

// A timeline provider behind one face, so that the host works with any extension.
class AnyTimelineProvider {
public:
    template <TimelineProvider P>
    explicit AnyTimelineProvider(P provider) {
        using Entry = typename P::Entry;
        auto shared = std::make_shared<const P>(std::move(provider));
        placeholder_ = [shared](const TimelineProviderContext& c) { return eraseEntry(shared->placeholder(c)); };
        snapshot_ = [shared](const TimelineProviderContext& c) {
            AnyEntry out;
            shared->getSnapshot(c, [&](Entry e) { out = eraseEntry(std::move(e)); });
            return out;
        };
        timeline_ = [shared](const TimelineProviderContext& c) {
            AnyTimeline out;
            shared->getTimeline(c, [&](Timeline<Entry> t) {
                out.policy = t.policy;
                out.entries.reserve(t.entries.size());
                for (auto& e : t.entries) out.entries.push_back(eraseEntry(std::move(e)));
            });
            return out;
        };
    }

    AnyEntry placeholder(const TimelineProviderContext& context) const { return placeholder_(context); }
    AnyEntry snapshot(const TimelineProviderContext& context) const { return snapshot_(context); }
    AnyTimeline timeline(const TimelineProviderContext& context) const { return timeline_(context); }

private:
    std::function<AnyEntry(const TimelineProviderContext&)> placeholder_;
    std::function<AnyEntry(const TimelineProviderContext&)> snapshot_;
    std::function<AnyTimeline(const TimelineProviderContext&)> timeline_;
};

// What the host knows of the extension it runs.
struct Extension {
    std::string programName;                  // the command's name; also names its data folder
    std::string containerEnvironmentVariable; // overrides the default container when set
    std::string appGroup;                     // the group whose container holds the extension's defaults
    std::string kind;                         // the widget's kind
    AnyTimelineProvider provider;
};

// Parses the command line, sets the process clock, the preferred languages and the app group's container
// for the extension, and runs the command.
int run(int argc, const char* const* argv, const Extension& extension);
int run(int argc, const char* const* argv, const Extension& extension, std::ostream& out, std::ostream& err);

} // namespace widgetkit::host
