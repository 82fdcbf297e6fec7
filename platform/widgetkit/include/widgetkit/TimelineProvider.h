#pragma once
// The protocol through which the host obtains a widget's entries, and what it tells the provider.
#include <concepts>
#include <functional>

#include "ui/Environment.h"
#include "ui/Geometry.h"
#include "widgetkit/Timeline.h"

namespace widgetkit {

using ui::WidgetFamily;

// What the host tells the provider about the widget it asks for.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    ui::Size displaySize{};
    bool isPreview = false;
};

// A provider answers the three requests synchronously; each completion is called once, before the
// request returns.
template <class P>
concept TimelineProvider = requires(const P& provider, const TimelineProviderContext& context) {
    typename P::Entry;
    requires TimelineEntry<typename P::Entry>;
    { provider.placeholder(context) } -> std::same_as<typename P::Entry>;
    provider.getSnapshot(context, std::function<void(typename P::Entry)>());
    provider.getTimeline(context, std::function<void(Timeline<typename P::Entry>)>());
};

} // namespace widgetkit
