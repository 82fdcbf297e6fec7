#pragma once
// The one view the widget makes for every entry: the family's view, the idle-reward link over the whole
// widget and the family's container background.
#include <optional>
#include <string>

#include "PiboEntry.h"
#include "foundation/URL.h"
#include "ui/Environment.h"
#include "ui/View.h"

struct PiboWidgetView : ui::Modifiers<PiboWidgetView> {
    PiboEntry entry;

    explicit PiboWidgetView(PiboEntry entry) : entry(std::move(entry)) {}
    ui::View body() const;

    // The family being drawn, as the host set it in the environment.
    ui::WidgetFamily family() const { return ui::environment().widgetFamily; }

    enum class Content { lockCircular, lockRectangular, lockInline, placeholder, medium, small };
    // By family alone for the lock screen; the others ask for a record first, then for the medium family.
    static Content content(ui::WidgetFamily family, bool hasRecord);
    // The placeholder's `isMedium`.
    static bool placeholderIsMedium(ui::WidgetFamily family) {
        return family == ui::WidgetFamily::systemMedium;
    }

    // The entry's now, truncated toward zero; nothing for a date that is not finite or lies outside
    // the signed 64-bit range of seconds.
    static std::optional<Instant> linkNow(foundation::Date date);
    // "pibowidget://open?to=idle_reward&n=" and now in decimal.
    static std::string idleRewardLinkText(Instant now);
    // The link for the entry's date; nothing when the date has no now.
    static std::optional<foundation::URL> idleRewardLink(foundation::Date date);

    enum class Background { accessoryBackdrop, clear, widgetBackground };
    static Background background(ui::WidgetFamily family);

  private:
    ui::View contentView(ui::WidgetFamily family) const;
    static ui::View backgroundView(ui::WidgetFamily family);
};
