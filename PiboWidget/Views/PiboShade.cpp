/*
 * Draws a vertical gradient that is clear down to the centre and reaches 62 % black at the bottom
 * edge.
 */
#include "PiboShade.h"

ui::View PiboShade::body() const {
    return ui::LinearGradient({ui::Color::black.opacity(0), ui::Color::black.opacity(0.62)}, ui::UnitPoint::center,
                              ui::UnitPoint::bottom);
}
