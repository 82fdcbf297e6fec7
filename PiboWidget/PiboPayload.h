#pragma once
// The status record that the game app stores in the shared defaults, and the questions asked of it.
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class JSONContainer;
}

// Whole seconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;

struct PiboPoint {
    Instant t = 0;
    std::string gold;
    std::string exp;
    std::string ruby;

    friend bool operator==(const PiboPoint&, const PiboPoint&) = default;

    // Reads the four keys in declaration order; all are required.
    void decodeFields(foundation::JSONContainer& container);
};

struct PiboPayload {
    std::int64_t v = 0;
    std::string state;
    Instant written = 0;
    Instant start = 0;
    Instant full = 0;
    Instant upgrade_end = 0;
    std::string title;
    std::string remain;
    std::string full_text;
    std::string take;
    std::string badge;
    std::vector<PiboPoint> points;
    std::optional<Instant> research_end;
    std::optional<std::string> research_name;
    std::optional<std::string> research_done;
    std::optional<std::string> research_day;
    std::optional<Instant> research_next_end;
    std::optional<std::string> research_next_name;

    friend bool operator==(const PiboPayload&, const PiboPayload&) = default;

    // The record in `json`, or nothing when the text is not one JSON object that decodes by the record's
    // rules. Checks types and presence only; acceptance is the provider's.
    static std::optional<PiboPayload> decode(std::string_view json);
    // Reads the eighteen keys in declaration order.
    void decodeFields(foundation::JSONContainer& container);

    // The most hour marks of one countdown that can be among a timeline's instants after now.
    static constexpr std::size_t maxHourTicks = 299;

    // The checkpoint reached at `at`, or the earliest one before any is reached. Needs a point.
    PiboPoint currentPoint(Instant at) const;
    bool hasResearch() const;
    std::string researchDoneText() const;
    bool hasNextResearch() const;
    // The remaining research time while at least one whole day remains and a template is set; nothing when
    // the remaining time does not fit in 64 bits.
    std::optional<std::string> researchDayText(Instant at) const;
    // The instants after `after` at which the research row changes; unsorted, may repeat.
    std::vector<Instant> researchTicks(Instant after) const;
    // The hour marks of one countdown from `now` to `end`: `end`, then the marks from the earliest on, at
    // most `limit` of them. A timeline keeps only its earliest instants, so marks beyond those change
    // nothing. Empty when `end - now` does not fit in 64 bits.
    static std::vector<Instant> hourTicks(Instant end, Instant now, std::size_t limit = maxHourTicks);
};
