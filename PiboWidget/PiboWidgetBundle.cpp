/*
 * Joins the provider and the view in one static configuration and wraps that widget in the
 * extension's bundle.
 */
#include "PiboWidgetBundle.h"

#include "PiboL10n.h"

// The provider is built with its defaults, so it uses the system clock and the standard defaults
// store.
PiboBackpackWidget::Configuration PiboBackpackWidget::body() const {
    using widgetkit::WidgetFamily;
    // The name and the description are two reads: each chooses the language anew.
    return Configuration(kind, PiboProvider(), [](const PiboEntry& entry) { return PiboWidgetView(entry); })
        .configurationDisplayName(PiboL10n::current().name)
        .description(PiboL10n::current().desc)
        .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                            WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular,
                            WidgetFamily::accessoryInline})
        .contentMarginsDisabled();
}

std::vector<widgetkit::AnyWidget> PiboWidgetBundle::body() const {
    return widgetkit::WidgetBundleBuilder::buildBlock(PiboBackpackWidget());
}

widgetkit::ExtensionInfo PiboWidgetBundle::extensionInfo() {
    // The group comes from the provider, so the one declared here is the one it reads.
    return {"PiboWidget", "PIBO_CONTAINER", std::string(PiboProvider::appGroupIdentifier())};
}
