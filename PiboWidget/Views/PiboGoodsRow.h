#pragma once
// An icon and a short text in one line, without a background.
#include <string>

#include "ui/View.h"

struct PiboGoodsRow : ui::Modifiers<PiboGoodsRow> {
    std::string icon;
    std::string text;

    PiboGoodsRow(std::string icon, std::string text) : icon(std::move(icon)), text(std::move(text)) {}
    ui::View body() const;
};
