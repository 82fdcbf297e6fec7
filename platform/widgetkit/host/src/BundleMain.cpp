// The host side of WidgetBundle::main(): the process's arguments, recorded as the process starts (as
// the phone's extension entry point does before the extension's main runs), and the bundle's first
// widget turned into the extension that the command serves.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "widgetkit/WidgetBundle.h"
#include "widgetkit/host/Host.h"

namespace widgetkit {
namespace {

int recordedArgc = 0;
const char* const* recordedArgv = nullptr;

// glibc calls every .init_array function with main's arguments, before any constructor of the program
// runs; living in this file, it is linked whenever the program calls WidgetBundle::main().
void recordArguments(int argc, char** argv, char**) {
    recordedArgc = argc;
    recordedArgv = argv;
}
[[gnu::section(".init_array"), gnu::used]] void (*const recordArgumentsAtStart)(int, char**,
                                                                                char**) = recordArguments;

} // namespace

int runWidgetBundle(const ExtensionInfo& info, const std::vector<AnyWidget>& widgets) {
    if (widgets.empty() || !widgets.front().body) {
        std::fputs("widget kit: the bundle has no widget\n", stderr);
        std::abort();
    }
    const AnyWidget& widget = widgets.front();
    // The kind and the provider are the same at every evaluation; the texts are read again per command.
    AnyWidgetConfiguration first = widget.body();
    host::Extension extension{
        .programName = info.programName,
        .containerEnvironmentVariable = info.containerEnvironmentVariable,
        .appGroup = info.appGroup,
        .kind = first.kind,
        .provider = first.provider,
        .configuration = widget.body,
    };
    if (!recordedArgv) { // a C library that does not pass arguments to .init_array: run without options
        const char* const programOnly[] = {info.programName.c_str(), nullptr};
        return host::run(1, programOnly, extension);
    }
    return host::run(recordedArgc, recordedArgv, extension);
}

} // namespace widgetkit
