/*
 * Turns the stored text into the entries of a timeline. A request reads the clock once and passes
 * that second on, so acceptance and planning judge the record at the same instant. loadPayload()
 * decodes and accepts the record, timelineInstants() collects the later instants at which
 * something changes, and makeTimeline() gives each one an entry. Any failure on the way ends as a
 * null record, which becomes a single no-data entry.
 */
#include "PiboProvider.h"

#include <algorithm>
#include <cmath>

#ifndef PIBO_APP_GROUP
#error "PIBO_APP_GROUP must name the app group"
#endif

Instant truncatedInstant(foundation::Date date) {
    double s = date.timeIntervalSince1970;
    if (std::isnan(s)) return 0;
    // -2^63 is exact in a double; 2^63 is the first value past the range.
    constexpr double lowest = -9223372036854775808.0;
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. NaN had to go first: it fails both comparisons and would reach the cast.
    if (s < lowest) return INT64_MIN;
    if (s >= -lowest) return INT64_MAX;
    // 1.9 gives 1 and -1.5 gives -1.
    return static_cast<Instant>(s); // truncates toward zero
}

std::string_view PiboProvider::appGroupIdentifier() { return PIBO_APP_GROUP; }

PiboEntry PiboProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
    // Does not touch the defaults: the placeholder is always the no-data state.
    return PiboEntry{clock_->now(), nullptr};
}

void PiboProvider::getSnapshot(const widgetkit::TimelineProviderContext&,
                               const std::function<void(PiboEntry)>& completion) const {
    foundation::Date date = clock_->now();
    // The entry keeps the exact date with its fraction; only acceptance works in whole seconds.
    completion(PiboEntry{date, loadPayload(truncatedInstant(date))});
}

void PiboProvider::getTimeline(const widgetkit::TimelineProviderContext&,
                               const std::function<void(widgetkit::Timeline<PiboEntry>)>& completion) const {
    Instant now = truncatedInstant(clock_->now()); // the clock before the record
    completion(makeTimeline(loadPayload(now), now));
}

std::shared_ptr<const PiboPayload> PiboProvider::loadPayload() const {
    return loadPayload(truncatedInstant(clock_->now()));
}

std::shared_ptr<const PiboPayload> PiboProvider::loadPayload(Instant now) const {
    auto suite = defaults_->suite(appGroupIdentifier());
    // A missing suite, missing or empty text, a failed decode and a refused record all look alike
    // to the caller.
    if (!suite) return nullptr;
    auto text = suite->stringForKey(defaultsKey);
    if (!text || text->empty()) return nullptr;
    // The JSON reader checks that the bytes are valid UTF-8.
    auto record = PiboPayload::decode(*text);
    if (!record || !accepts(*record, now)) return nullptr;
    return std::make_shared<const PiboPayload>(std::move(*record));
}

namespace {

bool fitsDifference(Instant a, Instant b) {
    Instant d = 0;
    return !__builtin_sub_overflow(a, b, &d);
}

// start + (full - start) * k / 4 for k = 1, 2, 3; nothing when a step leaves 64 bits.
std::optional<Instant> quarterMark(const PiboPayload& r, Instant k) {
    Instant d = 0, product = 0, mark = 0;
    if (__builtin_sub_overflow(r.full, r.start, &d)) return std::nullopt;
    // Multiplying before dividing keeps the remainder: from 100 to 203 the third mark is 100 + 309
    // / 4 = 177, while dividing first would give 175. PiboFill::quarterMark() uses the same
    // formula, so entries fall on the seconds at which the stage changes.
    if (__builtin_mul_overflow(d, k, &product)) return std::nullopt;
    if (__builtin_add_overflow(r.start, product / 4, &mark)) return std::nullopt;
    return mark;
}

} // namespace

bool PiboProvider::accepts(const PiboPayload& r, Instant now) {
    if (r.v != acceptedVersion || r.state != acceptedState || !(r.start < r.full) || r.points.empty()) return false;
    // Records outside the data model's limits are turned away like any other that fails.
    for (Instant k = 1; k <= 3; ++k)
        if (!quarterMark(r, k)) return false;
    // This part depends on `now`. Later instants up to the end only shrink the difference, so
    // checking it once is enough for them.
    if (r.hasResearch() && !fitsDifference(*r.research_end, now)) return false;
    if (r.hasNextResearch() && !fitsDifference(*r.research_next_end, now)) return false;
    return true;
}

std::vector<Instant> PiboProvider::timelineInstants(const PiboPayload& r, Instant now) {
    // Everything added below is strictly later, so `now` sorts first and the cap never removes it.
    std::vector<Instant> instants{now};
    instants.reserve(r.points.size() + 8);
    for (const PiboPoint& p : r.points)
        if (p.t > now) instants.push_back(p.t);
    for (Instant k = 1; k <= 3; ++k)
        if (auto mark = quarterMark(r, k); mark && *mark > now) instants.push_back(*mark);
    if (r.full > now) instants.push_back(r.full);
    if (r.upgrade_end > now) instants.push_back(r.upgrade_end);
    std::vector<Instant> research = r.researchTicks(now);
    instants.insert(instants.end(), research.begin(), research.end());

    // Only the earliest entryCap distinct instants stay: select before sorting when there are many.
    auto keepDistinctSorted = [](std::vector<Instant>& v) {
        // std::unique drops only neighbouring repeats, so the sort must come first.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    if (instants.size() > 2 * entryCap) {
        // With more than 600 instants, the 301 smallest move to the front without a full sort. If
        // repeats leave 300 or fewer distinct values among them, the code falls through to the
        // full sort; nth_element only reorders, so nothing is lost by then.
        std::nth_element(instants.begin(), instants.begin() + entryCap, instants.end());
        std::vector<Instant> head(instants.begin(), instants.begin() + entryCap + 1);
        keepDistinctSorted(head);
        // Enough distinct values among the smallest: no later instant can come before them.
        if (head.size() > entryCap) {
            head.resize(entryCap);
            return head;
        }
    }
    keepDistinctSorted(instants);
    if (instants.size() > entryCap) instants.resize(entryCap);
    return instants;
}

widgetkit::Timeline<PiboEntry> PiboProvider::makeTimeline(std::shared_ptr<const PiboPayload> record, Instant now) {
    std::vector<PiboEntry> entries;
    if (!record) {
        entries.push_back(PiboEntry{foundation::Date(static_cast<double>(now)), nullptr});
    } else {
        std::vector<Instant> instants = timelineInstants(*record, now);
        entries.reserve(instants.size());
        // Whole seconds up to 2^53 are exact in a double, so the views get the same second back
        // from the date.
        for (Instant t : instants) entries.push_back(PiboEntry{foundation::Date(static_cast<double>(t)), record});
    }
    // With this policy WidgetKit asks for no new timeline by itself, so the entries must already
    // hold every planned change.
    return widgetkit::Timeline<PiboEntry>(std::move(entries), widgetkit::TimelineReloadPolicy::never);
}
