#include "PiboImage.h"

#include "ui/Environment.h"

ui::View PiboImage::body() const {
    // The accented rendering mode exists from system version 18.0 on; it keeps the picture's colours
    // when the widget is tinted.
    if (ui::isAvailable(18, 0)) {
        return ui::AnyView(ui::Image(name)
                               .resizable()
                               .widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::fullColor)
                               .aspectRatio(ui::ContentMode::fit));
    }
    return ui::Image(name).resizable().aspectRatio(ui::ContentMode::fit);
}
