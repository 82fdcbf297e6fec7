#pragma once
// A bundle of widgets, the extension's main type. `main()` hands the bundle to the widget kit's host,
// which answers the host's requests from the process's command line.
//
//   struct MyBundle : widgetkit::WidgetBundle<MyBundle> {
//       static widgetkit::ExtensionInfo extensionInfo();
//       std::vector<widgetkit::AnyWidget> body() const { return
//       widgetkit::WidgetBundleBuilder::buildBlock(MyWidget()); }
//   };
//   int main() { return MyBundle::main(); }
#include <string>
#include <vector>

#include "widgetkit/AnyWidget.h"

namespace widgetkit {

// What the phone keeps in the extension's property list and entitlements: the program's name, the
// variable that points at the app group's container, and the app group.
struct ExtensionInfo {
    std::string programName;
    std::string containerEnvironmentVariable;
    std::string appGroup;
};

struct WidgetBundleBuilder {
    template <Widget... W> static std::vector<AnyWidget> buildBlock(W... widgets) {
        return {eraseWidget(std::move(widgets))...};
    }
};

// Defined by the widget kit's host library (pibo_widgetkit_host), which a program that calls
// WidgetBundle::main() links: it runs the process's arguments, recorded by the host library as the
// process starts, against the bundle's first widget and gives the command's exit status.
int runWidgetBundle(const ExtensionInfo& info, const std::vector<AnyWidget>& widgets);

template <class Self> struct WidgetBundle {
    // Hands a new bundle to the host; gives the exit status of the command it ran.
    [[nodiscard]] static int main() { return runWidgetBundle(Self::extensionInfo(), Self().body()); }
};

} // namespace widgetkit
