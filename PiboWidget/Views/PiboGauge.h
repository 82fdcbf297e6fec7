#pragma once
// The fill gauge: a thin bar over the fill period, complete and gold once the backpack is full.
#include "PiboPayload.h"
#include "ui/View.h"

struct PiboGauge : ui::Modifiers<PiboGauge> {
    PiboPayload payload;
    bool isFull;

    PiboGauge(PiboPayload payload, bool isFull) : payload(std::move(payload)), isFull(isFull) {}
    ui::View body() const;

    // The bar's tint: gold when full, the progress colour while filling.
    static const ui::Color& tint(bool isFull);
};
