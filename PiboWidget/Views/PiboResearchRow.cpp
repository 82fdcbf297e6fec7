/*
 * Decides which research the strip follows and what it says about it, then draws icon, name and
 * status inside one link. decide() first picks the research through shownResearch() and then tests
 * its end, so the status belongs to the research whose name is shown. body() runs it once and
 * passes the result down; the label methods only draw what was decided.
 */
#include "PiboResearchRow.h"

#include <cstdio>
#include <cstdlib>

#include "PiboFill.h"
#include "PiboImage.h"
#include "PiboPalette.h"

// The queued research takes over at the very moment the current one ends. With ends 1000 and 4000,
// now = 999 shows the current research until 1000, and now = 1000 shows the queued one until 4000.
PiboResearchRow::Shown PiboResearchRow::shownResearch(const PiboPayload& payload, Instant now) {
    // hasNextResearch guarantees both ends and a non-empty queued name.
    if (payload.hasNextResearch() && now >= *payload.research_end)
        return {true, *payload.research_next_name, *payload.research_next_end};
    // An absent end becomes 0, which decide() reads as already past, so a missing field leads to
    // the done text and not to a countdown.
    return {false, payload.research_name.value_or(""), payload.research_end.value_or(0)};
}

PiboResearchRow::Decisions PiboResearchRow::decide(const PiboPayload& payload, foundation::Date date) {
    const Instant now = PiboFill::now(date);
    Shown shown = shownResearch(payload, now);
    // Tested first, so a research that has reached its end gets neither a day text nor a
    // countdown. The last return relies on this: it is reached only with now < end.
    if (now >= shown.end) return {now, std::move(shown), Status::done, payload.researchDoneText()};
    if (std::optional<std::string> day = payload.researchDayText(now))
        return {now, std::move(shown), Status::dayText, std::move(*day)};
    return {now, std::move(shown), Status::countdown, ""};
}

std::string PiboResearchRow::linkText(Instant now) {
    // The number makes links of entries with different nows differ; now = 1000 ends the link with
    // "&n=1000".
    return "pibowidget://open?to=guild_research&n=" + std::to_string(now);
}

ui::View PiboResearchRow::body() const {
    const Decisions d = decide(payload, date);
    std::optional<foundation::URL> url = foundation::URL::fromString(linkText(d.now));
    if (!url) {
        // The text is fixed but for a decimal number, so this is a fault of the URL parser.
        std::fprintf(stderr, "PiboResearchRow: not a URL: %s\n", linkText(d.now).c_str());
        std::abort();
    }
    return ui::Link(*url, linkLabel(d));
}

ui::View PiboResearchRow::linkLabel(const Decisions& d) const {
    // The frame comes before the background so that the bar colour covers the whole strip, not
    // just the space behind the content.
    return labelContent(d)
        .padding(ui::Edge::leading, 10)
        .padding(ui::Edge::trailing, 12)
        .frame(ui::FrameBounds{.maxWidth = ui::infinity, .maxHeight = ui::infinity})
        .background(PiboPalette::researchBar(), ui::Edge::all);
}

ui::View PiboResearchRow::labelContent(const Decisions& d) const {
    using ui::Font;
    // The status has layout priority, so a long name is the part that is shortened, in its middle,
    // which keeps its beginning and end readable. The spacer holds them at least 6 points apart.
    return ui::HStack(ui::VerticalAlignment::center, 5,
                      {
                          PiboImage("pibo_widget_research").frame(16, 16),
                          ui::Text(d.shown.title)
                              .font(Font::system(12, Font::Weight::semibold))
                              .foregroundStyle(ui::Color::white)
                              .lineLimit(1)
                              .truncationMode(ui::TruncationMode::middle),
                          ui::Spacer(6),
                          statusText(d).layoutPriority(1),
                      });
}

ui::View PiboResearchRow::statusText(const Decisions& d) const {
    using ui::Font;
    switch (d.status) {
    case Status::done:
        return ui::Text(d.text)
            .font(Font::system(12, Font::Weight::bold))
            .foregroundStyle(PiboPalette::gold())
            .lineLimit(1)
            .fixedSize();
    case Status::dayText:
        return ui::Text(d.text)
            .font(Font::system(12, Font::Weight::bold))
            .foregroundStyle(ui::Color::white)
            .lineLimit(1)
            .fixedSize();
    // Leaves the switch for the countdown below. A self-updating text can claim more width than
    // its digits need, so it gets a fixed 60 points, aligned to the trailing edge, where the other
    // two use their natural size.
    case Status::countdown:
        break;
    }
    // now < end and now is the date truncated, so the date lies before the end.
    return ui::Text(PiboFill::countdown(date, d.shown.end), std::nullopt, true, true)
        .font(Font::system(12, Font::Weight::bold))
        .monospacedDigit()
        .foregroundStyle(ui::Color::white)
        .lineLimit(1)
        .multilineTextAlignment(ui::TextAlignment::trailing)
        .frame(60, std::nullopt, ui::Alignment::trailing);
}
