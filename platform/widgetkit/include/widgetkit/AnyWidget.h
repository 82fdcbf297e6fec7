#pragma once
// Widgets with their types erased, as a bundle hands them to the host: the host works with any
// extension's entries, providers and views behind one face.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Date.h"
#include "ui/View.h"
#include "widgetkit/StaticConfiguration.h"
#include "widgetkit/Timeline.h"
#include "widgetkit/TimelineProvider.h"
#include "widgetkit/WidgetFamily.h"

namespace widgetkit {

// One entry, whatever the extension's entry type: its date, whether it holds a record, and the entry itself
// for the commands that draw it.
struct AnyEntry {
    foundation::Date date;
    bool hasPayload = false;
    std::shared_ptr<const void> entry;
};

struct AnyTimeline {
    std::vector<AnyEntry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd;
};

// An entry that carries an optional record in `payload` reports whether it holds one.
template <TimelineEntry E> AnyEntry eraseEntry(E entry) {
    AnyEntry any;
    any.date = entry.date;
    if constexpr (requires { static_cast<bool>(entry.payload); })
        any.hasPayload = static_cast<bool>(entry.payload);
    any.entry = std::make_shared<const E>(std::move(entry));
    return any;
}

// A timeline provider behind one face, so that the host works with any extension.
class AnyTimelineProvider {
  public:
    template <TimelineProvider P> explicit AnyTimelineProvider(P provider) {
        using Entry = typename P::Entry;
        auto shared = std::make_shared<const P>(std::move(provider));
        placeholder_ = [shared](const TimelineProviderContext& c) {
            return eraseEntry(shared->placeholder(c));
        };
        snapshot_ = [shared](const TimelineProviderContext& c) {
            AnyEntry out;
            shared->getSnapshot(c, [&](Entry e) { out = eraseEntry(std::move(e)); });
            return out;
        };
        timeline_ = [shared](const TimelineProviderContext& c) {
            AnyTimeline out;
            shared->getTimeline(c, [&](Timeline<Entry> t) {
                out.policy = t.policy;
                out.entries.reserve(t.entries.size());
                for (auto& e : t.entries)
                    out.entries.push_back(eraseEntry(std::move(e)));
            });
            return out;
        };
    }

    AnyEntry placeholder(const TimelineProviderContext& context) const { return placeholder_(context); }
    AnyEntry snapshot(const TimelineProviderContext& context) const { return snapshot_(context); }
    AnyTimeline timeline(const TimelineProviderContext& context) const { return timeline_(context); }

  private:
    std::function<AnyEntry(const TimelineProviderContext&)> placeholder_;
    std::function<AnyEntry(const TimelineProviderContext&)> snapshot_;
    std::function<AnyTimeline(const TimelineProviderContext&)> timeline_;
};

// Everything a widget's configuration tells the host, the content closure taking the provider's
// erased entries.
struct AnyWidgetConfiguration {
    std::string kind;
    AnyTimelineProvider provider;
    std::function<ui::View(const AnyEntry&)> content;
    std::string displayName;
    std::string description;
    std::vector<WidgetFamily> supportedFamilies;
    bool contentMarginsDisabled = false;
};

template <class P, class V>
AnyWidgetConfiguration eraseConfiguration(const StaticConfiguration<P, V>& configuration) {
    using Entry = typename P::Entry;
    return AnyWidgetConfiguration{
        .kind = configuration.kind(),
        .provider = AnyTimelineProvider(configuration.provider()),
        // Only this provider's entries reach this closure: the host pairs them.
        .content = [content = configuration.content()](const AnyEntry& any) -> ui::View {
            if (!any.entry) {
                std::fputs("widget kit: drawing an entry without its value\n", stderr);
                std::abort();
            }
            return ui::View(content(*static_cast<const Entry*>(any.entry.get())));
        },
        .displayName = configuration.displayName(),
        .description = configuration.descriptionText(),
        .supportedFamilies = configuration.families(),
        .contentMarginsDisabled = configuration.areContentMarginsDisabled(),
    };
}

// A type with a default creation and a `body()` that gives its static configuration.
template <class W>
concept Widget = std::default_initializable<W> && requires(const W& widget) {
    widget.body();
    requires isStaticConfiguration<std::remove_cvref_t<decltype(widget.body())>>;
};

// A widget behind one face; each call of `body` evaluates the widget's body again (its texts follow the
// preferred languages of that moment).
struct AnyWidget {
    std::function<AnyWidgetConfiguration()> body;
};

template <Widget W> AnyWidget eraseWidget(W widget) {
    return AnyWidget{[widget = std::move(widget)] { return eraseConfiguration(widget.body()); }};
}

} // namespace widgetkit
