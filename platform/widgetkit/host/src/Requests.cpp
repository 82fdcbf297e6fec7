// The provider's three requests, printed as JSON.
#include <string>

#include "widgetkit/host/Command.h"
#include "widgetkit/host/JSONWriter.h"

namespace widgetkit::host {
namespace {

std::string entryObject(const AnyEntry& entry, bool wholeSeconds) {
    double seconds = entry.date.timeIntervalSince1970;
    return std::string("{\"date\": ") + (wholeSeconds ? json::wholeNumber(seconds) : json::number(seconds)) +
           ", \"payload\": " + (entry.hasPayload ? "true" : "false") + "}";
}

ExitStatus printPlaceholder(const HostContext& context) {
    context.out << entryObject(context.extension.provider.placeholder(TimelineProviderContext{}), false) << '\n';
    return ExitStatus::success;
}

ExitStatus printSnapshot(const HostContext& context) {
    context.out << entryObject(context.extension.provider.snapshot(TimelineProviderContext{}), false) << '\n';
    return ExitStatus::success;
}

// Dates are cut to whole seconds here, unlike in the two requests above. The line is put together
// before anything is printed; a timeline without entries gives an empty array.
ExitStatus printTimeline(const HostContext& context) {
    AnyTimeline timeline = context.extension.provider.timeline(TimelineProviderContext{});
    std::string text = "{\"policy\": " + json::string(timeline.policy.name()) + ", \"entries\": [";
    for (std::size_t i = 0; i < timeline.entries.size(); ++i) {
        if (i) text += ", ";
        text += entryObject(timeline.entries[i], true);
    }
    text += "]}\n";
    context.out << text;
    return ExitStatus::success;
}

} // namespace

// The null in each row is the setup function: these commands have no options of their own, and
// run() in Host.cpp tests for null before calling it.
std::vector<Command> requestCommands() {
    return {
        {"placeholder", "The entry shown while the widget loads: the clock's date, no record", nullptr,
         printPlaceholder},
        {"snapshot", "The entry for now with the stored record", nullptr, printSnapshot},
        {"timeline", "The timeline: its reload policy and every entry's date", nullptr, printTimeline},
    };
}

} // namespace widgetkit::host
