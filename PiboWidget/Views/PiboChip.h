#pragma once
// An icon and a short text on a dark pill.
#include <string>

#include "ui/View.h"

struct PiboChip : ui::Modifiers<PiboChip> {
    std::string icon;
    std::string text;

    PiboChip(std::string icon, std::string text) : icon(std::move(icon)), text(std::move(text)) {}
    ui::View body() const;
};
