/*
 * Maps a stage to one of five picture names and draws that picture scaled to fill, so parts may
 * overhang and the caller has to clip where that matters.
 */
#include "PiboSceneImage.h"

#include <algorithm>

#include "ui/Environment.h"

std::string PiboSceneImage::imageName(std::int64_t scene) {
    // Clamped before adding one, so no stage overflows or names a sixth picture.
    const std::int64_t number = std::clamp<std::int64_t>(scene, 0, 4) + 1;
    return "pibo_widget_scene_" + std::to_string(number);
}

ui::View PiboSceneImage::body() const {
    const std::string name = imageName(scene);
    // The full-colour mode, which keeps the picture from being tinted on an accented home screen,
    // needs system version 18; otherwise both branches draw the same.
    if (ui::isAvailable(18, 0)) {
        return ui::AnyView(ui::Image(name)
                               .resizable()
                               .widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::fullColor)
                               .aspectRatio(ui::ContentMode::fill));
    }
    return ui::Image(name).resizable().aspectRatio(ui::ContentMode::fill);
}
