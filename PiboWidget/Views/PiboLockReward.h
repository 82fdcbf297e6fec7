#pragma once
// One amount of the rectangular lock-screen view: a small icon and its text.
#include <string>

#include "ui/View.h"

struct PiboLockReward : ui::Modifiers<PiboLockReward> {
    std::string icon;
    std::string text;

    PiboLockReward(std::string icon, std::string text) : icon(std::move(icon)), text(std::move(text)) {}
    ui::View body() const;
};
