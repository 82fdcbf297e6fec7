#pragma once
// The no-data picture of the two home-screen families: the first scene veiled, the heroine, the
// widget's name and its call to action.
#include "ui/View.h"

struct PiboPlaceholderView : ui::Modifiers<PiboPlaceholderView> {
    bool isMedium;

    explicit PiboPlaceholderView(bool isMedium) : isMedium(isMedium) {}
    ui::View body() const;

    // The heroine's side: 96 points in the medium family, 76 in the small one.
    static double pictureSide(bool isMedium) { return isMedium ? 96 : 76; }
};
