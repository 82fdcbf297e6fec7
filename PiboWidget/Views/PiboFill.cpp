#include "PiboFill.h"

#include "PiboEntry.h"

namespace {
__extension__ typedef __int128 Wide;
} // namespace

// The provider's own rule, so that entries and views agree on every second.
Instant PiboFill::now(foundation::Date date) { return truncatedInstant(date); }

Instant PiboFill::quarterMark(Instant start, Instant full, int k) {
    Instant span = 0, product = 0, mark = 0;
    if (!__builtin_sub_overflow(full, start, &span) && !__builtin_mul_overflow(span, Instant{k}, &product) &&
        !__builtin_add_overflow(start, product / 4, &mark))
        return mark;
    // For k in 0…4 the mark lies between start and full, so it fits even when the steps do not.
    const Wide wide = Wide(start) + (Wide(full) - Wide(start)) * k / 4;
    return static_cast<Instant>(wide);
}

int PiboFill::stage(Instant start, Instant full, Instant now) {
    if (now >= full) return 4;
    // All three marks, first to third, even when an earlier one already settles the stage.
    const Instant first = quarterMark(start, full, 1);
    const Instant second = quarterMark(start, full, 2);
    const Instant third = quarterMark(start, full, 3);
    if (now >= third) return 3;
    if (now >= second) return 2;
    if (now >= first) return 1;
    return 0;
}
