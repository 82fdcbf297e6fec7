#pragma once
// The host's subcommands: a table of {name, help, setup, run}. A new command is one more row.
#include <CLI/CLI.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "widgetkit/host/Host.h"

namespace widgetkit::host {

// Everything a command works from, after the global options are applied.
struct HostContext {
    const Extension& extension;
    const foundation::Clock& clock; // --now, or the real clock
    std::string container;          // the app group's container
    std::vector<std::string> languages;
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string name;
    std::string help;
    // Adds the command's own options to its subcommand; the values live in state the functions share.
    std::function<void(CLI::App&)> setup;
    std::function<ExitStatus(const HostContext&)> run;
};

// Every command of the host, in the order --help lists them.
std::vector<Command> commands();

// A usage error found by a command after parsing: one line on stderr, exit status 2.
ExitStatus usageError(const HostContext& context, const std::string& message);

} // namespace widgetkit::host

namespace widgetkit::host {

// placeholder, snapshot and timeline: the provider's three requests.
std::vector<Command> requestCommands();
// describe, render, tap and gallery: the widget's configuration and its views.
std::vector<Command> drawingCommands();

} // namespace widgetkit::host
