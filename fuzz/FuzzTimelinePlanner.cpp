// The planner on decoded records: for every accepted record and clock, the timeline keeps its
// invariants, and the queries the views make at each entry's instant run without a fault.
//
// Input: the record's JSON text, then the clock as 8 trailing bytes (FuzzInput.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzInput.h"
#include "PiboProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text;
    Instant now = 0;
    if (!fuzzinput::splitInstant(data, size, text, now)) return 0;

    auto decoded = PiboPayload::decode(text);
    if (!decoded) return 0;
    if (!PiboProvider::accepts(*decoded, now)) {
        // Without a record: one entry for now, carrying nothing.
        auto timeline = PiboProvider::makeTimeline(nullptr, now);
        FUZZ_CHECK(timeline.entries.size() == 1);
        FUZZ_CHECK(timeline.entries[0].date.timeIntervalSince1970 == static_cast<double>(now));
        FUZZ_CHECK(timeline.entries[0].payload == nullptr);
        return 0;
    }
    auto record = std::make_shared<const PiboPayload>(std::move(*decoded));

    std::vector<Instant> instants = PiboProvider::timelineInstants(*record, now);
    FUZZ_CHECK(!instants.empty());
    FUZZ_CHECK(instants.front() == now);
    FUZZ_CHECK(instants.size() <= PiboProvider::entryCap);
    for (std::size_t i = 1; i < instants.size(); ++i) FUZZ_CHECK(instants[i - 1] < instants[i]);

    auto timeline = PiboProvider::makeTimeline(record, now);
    FUZZ_CHECK(timeline.policy == widgetkit::TimelineReloadPolicy::never);
    FUZZ_CHECK(timeline.entries.size() == instants.size());
    for (std::size_t i = 0; i < timeline.entries.size(); ++i) {
        const PiboEntry& entry = timeline.entries[i];
        FUZZ_CHECK(entry.payload == record);
        FUZZ_CHECK(entry.date.timeIntervalSince1970 == static_cast<double>(instants[i]));
        // Whole seconds as a double are exact up to 2^53 s; beyond that neighbours may share a date.
        if (i > 0) FUZZ_CHECK(timeline.entries[i - 1].date <= entry.date);

        Instant at = instants[i];
        (void)record->currentPoint(at);
        (void)record->researchDayText(at);
        (void)record->researchDoneText();
    }
    return 0;
}
