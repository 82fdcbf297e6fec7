/*
 * Joins the request commands and the drawing commands into one table, in that order, and reports
 * usage errors under the program's name.
 */
#include "widgetkit/host/Command.h"

namespace widgetkit::host {

std::vector<Command> commands() {
    std::vector<Command> all = requestCommands();
    for (Command& command : drawingCommands()) all.push_back(std::move(command));
    return all;
}

ExitStatus usageError(const HostContext& context, const std::string& message) {
    context.err << context.extension.programName << ": " << message << '\n';
    return ExitStatus::usage;
}

} // namespace widgetkit::host
