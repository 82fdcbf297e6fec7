#pragma once
// The scene picture of a fill stage, covering the space it is given.
#include <cstdint>
#include <string>

#include "ui/View.h"

struct PiboSceneImage : ui::Modifiers<PiboSceneImage> {
    std::int64_t scene;

    explicit PiboSceneImage(std::int64_t scene) : scene(scene) {}
    ui::View body() const;

    // "pibo_widget_scene_1" for stage 0 (and below) up to "pibo_widget_scene_5" for stage 4 (and above).
    static std::string imageName(std::int64_t scene);
};
