// The extension's entry point: hands the widget to the widget kit, whose host answers the requests.
#include "PiboProvider.h"
#include "widgetkit/host/Host.h"

int main(int argc, char** argv) {
    widgetkit::host::Extension extension{
        .programName = "PiboWidget",
        .containerEnvironmentVariable = "PIBO_CONTAINER",
        .appGroup = std::string(PiboProvider::appGroupIdentifier()),
        .kind = "PiboBackpackWidget",
        .provider = widgetkit::host::AnyTimelineProvider(PiboProvider()),
    };
    return widgetkit::host::run(argc, argv, extension);
}
