// The extension's entry point: hands the bundle to the widget kit, whose host answers the command line.
// The host's exit status is the process's, so that a usage error or an unwritable file is not
// reported as success.
#include "PiboWidgetBundle.h"

int main() {
    return PiboWidgetBundle::main();
}
