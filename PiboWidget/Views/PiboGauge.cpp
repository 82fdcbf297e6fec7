#include "PiboGauge.h"

#include "PiboFill.h"
#include "PiboPalette.h"

const ui::Color& PiboGauge::tint(bool isFull) { return isFull ? PiboPalette::gold() : PiboPalette::progress(); }

ui::View PiboGauge::body() const {
    // The choice rests on the caller's full state alone: the bar never compares instants itself.
    ui::View bar = isFull ? ui::View(ui::ProgressView(1.0, 1.0))
                          : ui::View(ui::ProgressView(foundation::DateInterval{PiboFill::date(payload.start),
                                                                               PiboFill::date(payload.full)},
                                                      false, ui::EmptyView(), ui::EmptyView()));
    return ui::Group({bar}).progressViewStyle(ui::LinearProgressViewStyle{}).tint(tint(isFull));
}
