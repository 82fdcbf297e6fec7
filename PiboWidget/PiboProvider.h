#pragma once
// The widget's timeline provider: reads the stored record from the shared defaults, accepts it or not,
// and plans the entries at which the picture changes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "PiboEntry.h"
#include "PiboPayload.h"
#include "foundation/Clock.h"
#include "foundation/UserDefaults.h"
#include "widgetkit/TimelineProvider.h"

class PiboProvider {
public:
    using Entry = PiboEntry;

    static constexpr std::string_view defaultsKey = "pibo_widget_data";
    static constexpr std::int64_t acceptedVersion = 1;
    static constexpr std::string_view acceptedState = "active";
    static constexpr std::size_t entryCap = 300;

    // The app group shared with the game app (a deployment setting).
    static std::string_view appGroupIdentifier();

    // The clock and the defaults are the platform's unless a test hands in its own; both must outlive the
    // provider.
    explicit PiboProvider(const foundation::Clock& clock = foundation::Clock::system(),
                          const foundation::DefaultsStore& defaults = foundation::DefaultsStore::standard())
        : clock_(&clock), defaults_(&defaults) {}

    PiboEntry placeholder(const widgetkit::TimelineProviderContext& context) const;
    void getSnapshot(const widgetkit::TimelineProviderContext& context,
                     const std::function<void(PiboEntry)>& completion) const;
    void getTimeline(const widgetkit::TimelineProviderContext& context,
                     const std::function<void(widgetkit::Timeline<PiboEntry>)>& completion) const;

    // The stored record when it decodes and is accepted at the clock's now; null otherwise.
    std::shared_ptr<const PiboPayload> loadPayload() const;
    std::shared_ptr<const PiboPayload> loadPayload(Instant now) const;

    // Pure parts, without clock or file.

    // Version, state, start before full, a checkpoint; and the instant arithmetic that the timeline and
    // the views do with this record from `now` on fits in 64 bits.
    static bool accepts(const PiboPayload& record, Instant now);
    // now, then the later instants at which the display changes: ascending, distinct, at most `entryCap`.
    // Needs an accepted record.
    static std::vector<Instant> timelineInstants(const PiboPayload& record, Instant now);
    // The timeline for `record` (null: no record) at `now`.
    static widgetkit::Timeline<PiboEntry> makeTimeline(std::shared_ptr<const PiboPayload> record, Instant now);

private:
    const foundation::Clock* clock_;
    const foundation::DefaultsStore* defaults_;
};

static_assert(widgetkit::TimelineProvider<PiboProvider>);
