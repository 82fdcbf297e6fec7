#pragma once
// Entries, timelines and reload policies, as a widget's timeline provider hands them to the host.
#include <concepts>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Date.h"

namespace widgetkit {

// An entry: at least the date from which the host shows it.
template <class E>
concept TimelineEntry = std::copy_constructible<E> && requires(const E& entry) {
    { entry.date } -> std::convertible_to<foundation::Date>;
};

// When the host asks for the next timeline.
class TimelineReloadPolicy {
public:
    enum class Kind { atEnd, never, after };

    static const TimelineReloadPolicy atEnd;
    static const TimelineReloadPolicy never;
    static constexpr TimelineReloadPolicy after(foundation::Date date) { return TimelineReloadPolicy(Kind::after, date); }

    constexpr Kind kind() const { return kind_; }
    // The date of an `after` policy.
    constexpr foundation::Date date() const { return date_; }
    // "atEnd", "never" or "after".
    std::string_view name() const;

    friend constexpr bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;

private:
    constexpr TimelineReloadPolicy(Kind kind, foundation::Date date) : kind_(kind), date_(date) {}
    Kind kind_;
    foundation::Date date_;
};

inline constexpr TimelineReloadPolicy TimelineReloadPolicy::atEnd{Kind::atEnd, {}};
inline constexpr TimelineReloadPolicy TimelineReloadPolicy::never{Kind::never, {}};

template <TimelineEntry Entry>
struct Timeline {
    std::vector<Entry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd;

    Timeline(std::vector<Entry> entries, TimelineReloadPolicy policy) : entries(std::move(entries)), policy(policy) {}
};

} // namespace widgetkit
