#pragma once
// The collect hint: dark text on a gold pill; no view at all for an empty text.
#include <optional>
#include <string>

#include "ui/View.h"

struct PiboTakeChip : ui::Modifiers<PiboTakeChip> {
    std::string text;

    explicit PiboTakeChip(std::string text) : text(std::move(text)) {}
    // An absent view (no pill, no space) when the text is empty.
    ui::View body() const { return ui::View(content()); }
    std::optional<ui::View> content() const;

    // Only the empty string hides the chip; a text of blanks is drawn.
    static bool isShown(const std::string& text) { return !text.empty(); }
};
