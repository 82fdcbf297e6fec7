#pragma once
// The two backpack symbols of the system's symbol set that the lock-screen views show.
#include "ui/View.h"

struct PiboSymbols {
    PiboSymbols() = delete;

    static constexpr const char* backpack = "backpack";
    static constexpr const char* backpackFill = "backpack.fill";

    // The outlined backpack, without modifiers.
    static ui::Image plainBackpack() { return ui::Image::systemName(backpack); }
};
