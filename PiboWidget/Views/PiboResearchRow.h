#pragma once
// The guild-research strip along the bottom of the medium widget: icon, research name and status,
// all one link to the game's guild-research screen.
#include <string>

#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboResearchRow : ui::Modifiers<PiboResearchRow> {
    PiboPayload payload;
    foundation::Date date;

    PiboResearchRow(PiboPayload payload, foundation::Date date) : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    enum class Status { done, dayText, countdown };

    // The research the row follows at `now`: the queued one from the current one's end on, when the
    // record names a valid one; the current one otherwise (an absent field gives "" and 0).
    struct Shown {
        bool isNext;
        std::string title;
        Instant end;
    };
    static Shown shownResearch(const PiboPayload& payload, Instant now);

    struct Decisions {
        Instant now;
        Shown shown;
        Status status;
        std::string text; // the done or day text; empty for the countdown
    };
    static Decisions decide(const PiboPayload& payload, foundation::Date date);

    // "pibowidget://open?to=guild_research&n=" and the entry's now.
    static std::string linkText(Instant now);

private:
    ui::View linkLabel(const Decisions& d) const;
    ui::View labelContent(const Decisions& d) const;
    ui::View statusText(const Decisions& d) const;
};
