/*
 * Holds the environment in force as one pointer per thread, which a scope object sets and puts
 * back, with a default when no scope is open; it also names the widget families.
 */
#include "ui/Environment.h"

namespace ui {
namespace {

const Environment defaultEnvironment{};
thread_local const Environment* current = nullptr;

} // namespace

const Environment& environment() {
    return current ? *current : defaultEnvironment;
}

// Remembers the pointer it replaces, so scopes nest; they must end in reverse order, on the thread
// that opened them.
EnvironmentScope::EnvironmentScope(const Environment& env) : previous_(current), env_(env) {
    current = &env_;
}

EnvironmentScope::~EnvironmentScope() {
    current = previous_;
}

bool isAvailable(int major, int minor) {
    return environment().systemVersion >= SystemVersion{major, minor};
}

} // namespace ui

namespace ui {

const char* name(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::systemSmall:
        return "systemSmall";
    case WidgetFamily::systemMedium:
        return "systemMedium";
    case WidgetFamily::systemLarge:
        return "systemLarge";
    case WidgetFamily::accessoryCircular:
        return "accessoryCircular";
    case WidgetFamily::accessoryRectangular:
        return "accessoryRectangular";
    case WidgetFamily::accessoryInline:
        return "accessoryInline";
    }
    return "systemSmall";
}

} // namespace ui
