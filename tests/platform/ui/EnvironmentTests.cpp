/*
 * Checks that isAvailable and environment read the Environment installed by the innermost live
 * EnvironmentScope, and that ending a scope brings back the one around it.
 */
#include <gtest/gtest.h>

#include "ui/Environment.h"

namespace ui {
namespace {

TEST(Environment, IsAvailableReadsTheScopedSystemVersion) {
    struct {
        SystemVersion system;
        int major, minor;
        bool available;
    } table[] = {
        {{17, 0}, 18, 0, false}, {{18, 0}, 18, 0, true}, {{18, 1}, 18, 0, true},
        {{17, 5}, 18, 0, false}, {{17, 0}, 17, 0, true}, {{18, 0}, 18, 1, false},
    };
    for (const auto& row : table) {
        Environment env;
        env.systemVersion = row.system;
        // Lives for one row, so each version is withdrawn before the next is installed. The major
        // number decides first, so 17.5 is below 18.0; the minor counts when the majors are equal.
        EnvironmentScope scope(env);
        EXPECT_EQ(isAvailable(row.major, row.minor), row.available)
            << row.system.major << "." << row.system.minor;
    }
}

TEST(Environment, ScopesNestAndRestore) {
    Environment outer;
    outer.widgetFamily = WidgetFamily::systemMedium;
    EnvironmentScope a(outer);
    {
        Environment inner;
        inner.widgetFamily = WidgetFamily::accessoryInline;
        inner.widgetRenderingMode = WidgetRenderingMode::vibrant;
        EnvironmentScope b(inner);
        EXPECT_EQ(environment().widgetFamily, WidgetFamily::accessoryInline);
        EXPECT_EQ(environment().widgetRenderingMode, WidgetRenderingMode::vibrant);
    }
    // The inner scope ended with its block, so the outer family is current again.
    EXPECT_EQ(environment().widgetFamily, WidgetFamily::systemMedium);
}

} // namespace
} // namespace ui
