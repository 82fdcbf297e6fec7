/*
 * Builds the single label of the inline accessory from an optional record and the entry's date: a
 * live countdown, the record's full text, or the localised name when there is no record.
 */
#include "PiboLockInlineView.h"

#include "PiboFill.h"
#include "PiboL10n.h"
#include "PiboSymbols.h"

PiboLockInlineView::State PiboLockInlineView::state(const std::optional<PiboPayload>& payload, Instant now) {
    // The record is tested before it is dereferenced, since isFull needs a value.
    if (payload && !PiboFill::isFull(*payload, now)) return State::filling;
    if (payload) return State::full;
    return State::noRecord;
}

ui::View PiboLockInlineView::body() const {
    const Instant now = PiboFill::now(date);
    if (payload) {
        if (state(payload, now) == State::filling) {
            // From the entry's exact date; filling means the date lies before `full`.
            return ui::Label(ui::Text(PiboFill::countdown(date, payload->full), std::nullopt, true, true),
                             PiboSymbols::plainBackpack());
        }
        // With a record present state() cannot give noRecord, so this is the full case.
        return ui::Label(payload->full_text, PiboSymbols::backpackFill);
    }
    return ui::Label(PiboL10n::current().name, PiboSymbols::backpack);
}
