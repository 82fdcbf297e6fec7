#pragma once
// Darkens the lower half of the scene picture so that white text stays readable over it.
#include "ui/View.h"

struct PiboShade : ui::Modifiers<PiboShade> {
    PiboShade() = default;
    ui::View body() const;
};
