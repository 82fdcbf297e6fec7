/*
 * Maps a reload policy's kind to literal text, so the returned view never dangles.
 */
#include "widgetkit/Timeline.h"

namespace widgetkit {

std::string_view TimelineReloadPolicy::name() const {
    switch (kind_) {
    case Kind::atEnd: return "atEnd";
    case Kind::never: return "never";
    case Kind::after: return "after";
    }
    return "atEnd";
}

} // namespace widgetkit
