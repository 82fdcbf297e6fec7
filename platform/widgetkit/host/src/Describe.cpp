// describe: what the widget's configuration tells the host, in the preferred languages of now.
#include <string>

#include "Drawing.h"
#include "widgetkit/host/JSONWriter.h"

namespace widgetkit::host {
namespace {

ExitStatus describe(const HostContext& context) {
    ExitStatus status = ExitStatus::success;
    // On failure evaluate has already written the message and set the status, so the command only
    // passes the status on.
    std::optional<AnyWidgetConfiguration> configuration = drawing::evaluate(context, status);
    if (!configuration) return status;
    std::string text = "{\"kind\": " + json::string(configuration->kind) +
                       ", \"displayName\": " + json::string(configuration->displayName) +
                       ", \"description\": " + json::string(configuration->description) + ", \"families\": [";
    // The separator goes before every family but the first, so an empty list still gives a valid
    // `[]`.
    for (std::size_t i = 0; i < configuration->supportedFamilies.size(); ++i)
        text += (i ? ", " : "") + json::string(name(configuration->supportedFamilies[i]));
    text += "], \"contentMarginsDisabled\": ";
    text += configuration->contentMarginsDisabled ? "true" : "false";
    text += "}\n";
    // The document is written in one piece, after all its parts have been gathered.
    context.out << text;
    return ExitStatus::success;
}

} // namespace

// The null setup means that this command has no options of its own.
Command describeCommand() {
    return {"describe", "The widget's kind, display name, description, families and content margins", nullptr,
            describe};
}

} // namespace widgetkit::host
