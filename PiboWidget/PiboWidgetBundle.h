#pragma once
// The extension's widget bundle and its one widget, whose static configuration tells the host the
// kind, the provider, the view of each entry, the texts, the families and the content margins.
#include <string>
#include <vector>

#include "PiboEntry.h"
#include "PiboProvider.h"
#include "PiboWidgetView.h"
#include "widgetkit/StaticConfiguration.h"
#include "widgetkit/WidgetBundle.h"

struct PiboBackpackWidget {
    std::string kind = "PiboBackpackWidget";

    using Configuration = widgetkit::StaticConfiguration<PiboProvider, PiboWidgetView>;
    Configuration body() const;
};

struct PiboWidgetBundle : widgetkit::WidgetBundle<PiboWidgetBundle> {
    std::vector<widgetkit::AnyWidget> body() const;

    // The program's name, its container variable and the app group shared with the game app.
    static widgetkit::ExtensionInfo extensionInfo();
};
