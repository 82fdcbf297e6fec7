#pragma once
// The medium home-screen widget: the picture square and the right column over the research row.
#include "PiboPayload.h"
#include "foundation/Date.h"
#include "ui/View.h"

struct PiboMediumView : ui::Modifiers<PiboMediumView> {
    PiboPayload payload;
    foundation::Date date;

    PiboMediumView(PiboPayload payload, foundation::Date date) : payload(std::move(payload)), date(date) {}
    ui::View body() const;

    struct Decisions {
        Instant now;
        bool isFull;
        PiboPoint point;
        bool showsResearch;
    };
    static Decisions decide(const PiboPayload& payload, foundation::Date date);

    static double researchHeight(bool showsResearch) { return showsResearch ? 24 : 0; }
    // The offered height less the research row; never below zero.
    static double contentHeight(double offeredHeight, bool showsResearch);
    static double columnSpacing(bool showsResearch) { return showsResearch ? 2 : 3; }
    static double verticalPadding(bool showsResearch) { return showsResearch ? 5 : 9; }
    // While the upgrade runs (gone from `upgrade_end` on) and there is a badge text.
    static bool showsBadge(const PiboPayload& payload, Instant now) {
        return now < payload.upgrade_end && !payload.badge.empty();
    }

private:
    ui::View geometryContent(const ui::GeometryProxy& proxy, const Decisions& d) const;
    ui::View rightColumn(const Decisions& d) const;
    ui::View titleRow(Instant now) const;
    ui::View countdownRow() const;
};
