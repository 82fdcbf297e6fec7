/*
 * Finds a family by comparing the text with each family's name, case included.
 */
#include "widgetkit/WidgetFamily.h"

namespace widgetkit {

std::optional<WidgetFamily> familyNamed(std::string_view text) {
    for (WidgetFamily family : allFamilies)
        if (std::string_view(name(family)) == text) return family;
    return std::nullopt;
}

} // namespace widgetkit
