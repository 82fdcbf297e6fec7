#pragma once
// A named picture of the extension's resources, fitted whole into the space it is given.
#include <string>

#include "ui/View.h"

struct PiboImage : ui::Modifiers<PiboImage> {
    std::string name;

    explicit PiboImage(std::string name) : name(std::move(name)) {}
    ui::View body() const;
};
