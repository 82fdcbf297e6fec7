/*
 * Decodes the stored record and answers what it shows at a given instant. The instant is always a
 * parameter, so one unchanging record can serve every entry of a timeline. The research questions
 * build on each other: hasNextResearch() includes hasResearch(), and the day text and the ticks
 * ask them before they use the optional ends. The ticks are laid out to fall exactly where
 * researchDayText() changes its result, so the two must be changed together.
 */
#include "PiboPayload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/JSON.h"

void PiboPoint::decodeFields(foundation::JSONContainer& c) {
    c.decode("t", t);
    c.decode("gold", gold);
    c.decode("exp", exp);
    c.decode("ruby", ruby);
}

void PiboPayload::decodeFields(foundation::JSONContainer& c) {
    c.decode("v", v);
    c.decode("state", state);
    c.decode("written", written);
    c.decode("start", start);
    c.decode("full", full);
    c.decode("upgrade_end", upgrade_end);
    c.decode("title", title);
    c.decode("remain", remain);
    c.decode("full_text", full_text);
    c.decode("take", take);
    c.decode("badge", badge);
    c.decode("points", points);
    // From here on a key may be missing: a record without research still decodes.
    c.decodeIfPresent("research_end", research_end);
    c.decodeIfPresent("research_name", research_name);
    c.decodeIfPresent("research_done", research_done);
    c.decodeIfPresent("research_day", research_day);
    c.decodeIfPresent("research_next_end", research_next_end);
    c.decodeIfPresent("research_next_name", research_next_name);
}

std::optional<PiboPayload> PiboPayload::decode(std::string_view json) {
    return foundation::JSONDecoder::decode<PiboPayload>(json).value;
}

PiboPoint PiboPayload::currentPoint(Instant at) const {
    // PiboProvider::accepts() turns such records away, so this stops only a caller that skipped
    // acceptance.
    if (points.empty()) {
        std::fputs("PiboPayload::currentPoint: a record without checkpoints\n", stderr);
        std::abort();
    }
    const PiboPoint* earliest = &points.front();
    const PiboPoint* reached = nullptr;
    for (const PiboPoint& p : points) {
        // The points need not be sorted. Among equal instants the first counts as earliest, but
        // the last as reached. With t = 100, 300, 200, the instant 250 gives 200 and the instant
        // 50 gives 100.
        if (p.t < earliest->t) earliest = &p;
        if (p.t <= at && (!reached || p.t >= reached->t)) reached = &p;
    }
    return reached ? *reached : *earliest;
}

bool PiboPayload::hasResearch() const {
    // An end of 0 or below, or an empty name, counts as no research.
    return research_end && *research_end >= 1 && research_name && !research_name->empty();
}

std::string PiboPayload::researchDoneText() const {
    if (research_done && !research_done->empty()) return *research_done;
    return "\u2713";
}

bool PiboPayload::hasNextResearch() const {
    // The queued end must be strictly later; researchTicks() relies on this order.
    return hasResearch() && research_next_end && *research_end < *research_next_end && research_next_name &&
           !research_next_name->empty();
}

namespace {

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(what, from);
        if (at == std::string::npos) break;
        out.append(text, from, at - from);
        out.append(with);
        // Searching resumes behind the match, so inserted text is not scanned again. `what` must
        // not be empty, or the position would never advance.
        from = at + what.size();
    }
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

} // namespace

std::optional<std::string> PiboPayload::researchDayText(Instant at) const {
    // From the very second the current research ends, the queued one is counted down.
    Instant end = hasNextResearch() && at >= *research_end ? *research_next_end : research_end.value_or(0);
    Instant remaining = 0;
    if (__builtin_sub_overflow(end, at, &remaining)) return std::nullopt;
    // Exactly 86400 seconds still shows one day. For 183600 the template gets {0} = 2 and {1} = 3,
    // from the 10800 seconds left over.
    if (remaining <= 86399) return std::nullopt;
    if (!research_day || research_day->empty()) return std::nullopt;
    std::string text = *research_day;
    replaceAll(text, "{0}", std::to_string(remaining / 86400));
    replaceAll(text, "{1}", std::to_string((remaining % 86400) / 3600));
    return text;
}

std::vector<Instant> PiboPayload::researchTicks(Instant after) const {
    if (!hasResearch()) return {};
    std::vector<Instant> ticks = hourTicks(*research_end, after);
    if (hasNextResearch()) {
        // Every mark of the queued research lies after every mark of the current one, and now comes
        // before them all: only its earliest maxHourTicks - ticks.size() marks can make the timeline.
        std::size_t room = ticks.size() >= maxHourTicks ? 0 : maxHourTicks - ticks.size();
        // Before the current research ends the row does not count the queued one, so its marks
        // start there. Even with no room left, hourTicks() still returns the queued end itself.
        std::vector<Instant> next = hourTicks(*research_next_end, std::max(*research_end, after), room);
        ticks.insert(ticks.end(), next.begin(), next.end());
    }
    return ticks;
}

std::vector<Instant> PiboPayload::hourTicks(Instant end, Instant now, std::size_t limit) {
    if (now >= end) return {};
    Instant remaining = 0;
    if (__builtin_sub_overflow(end, now, &remaining)) return {};
    std::vector<Instant> ticks{end};
    Instant hours = remaining / 3600;
    // Under a day there is no day text, so only the end matters.
    if (hours < 24) return ticks;
    // The marks ascend as k falls from `hours` to 24, so the earliest `limit` ones are the largest k.
    Instant count = std::min<Instant>(hours - 23, static_cast<Instant>(std::min<std::size_t>(limit, INT64_MAX)));
    // Each mark lies one second past a full hour, where the rounded-down hour count drops. With
    // end 200000 and now 100000, 27 hours remain and count is 4: 102801, 106401, 110001, 113601.
    // At the last one 86399 seconds remain and the day text disappears. The extra place is for
    // `end`.
    ticks.reserve(static_cast<std::size_t>(count) + 1);
    // k * 3600 <= remaining, so end - k * 3600 >= now and nothing below overflows.
    for (Instant k = hours; k > hours - count; --k) ticks.push_back(end - k * 3600 + 1);
    return ticks;
}
