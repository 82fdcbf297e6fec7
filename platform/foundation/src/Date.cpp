/*
 * Reads the system clock as seconds since 1970, fraction kept in a double.
 */
#include "foundation/Date.h"

#include <chrono>

namespace foundation {

Date Date::now() {
    using namespace std::chrono;
    auto t = system_clock::now().time_since_epoch();
    return Date(duration_cast<duration<double>>(t).count());
}

} // namespace foundation
