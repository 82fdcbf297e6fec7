#pragma once
// The sizes and places a widget can take: home screen (system…) and lock screen (accessory…).
#include <array>
#include <optional>
#include <string_view>

#include "ui/Environment.h"

namespace widgetkit {

// The view environment carries the family, so the type itself lives in the view framework.
using ui::WidgetFamily;

// Every family the platform knows, in its own order; the default of `supportedFamilies`.
inline constexpr std::array<WidgetFamily, 6> allFamilies{
    WidgetFamily::systemSmall,       WidgetFamily::systemMedium,         WidgetFamily::systemLarge,
    WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular, WidgetFamily::accessoryInline,
};

// "systemSmall", "systemMedium", "systemLarge", "accessoryCircular", "accessoryRectangular",
// "accessoryInline".
using ui::name;
// The family of that exact name; nothing for any other text.
std::optional<WidgetFamily> familyNamed(std::string_view name);
// The lock-screen families.
constexpr bool isAccessory(WidgetFamily family) {
    return family == WidgetFamily::accessoryCircular || family == WidgetFamily::accessoryRectangular ||
           family == WidgetFamily::accessoryInline;
}

} // namespace widgetkit
