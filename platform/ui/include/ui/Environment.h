#pragma once
// Values that the host sets for a whole widget and that views read while their bodies are built.
#include "foundation/Date.h"

namespace ui {

// The widget's family. It lives here, not in the widget kit, because the view environment carries it.
enum class WidgetFamily {
    systemSmall,
    systemMedium,
    systemLarge,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline
};

enum class WidgetRenderingMode { fullColor, accented, vibrant };
enum class ColorScheme { light, dark };

struct SystemVersion {
    int major = 18;
    int minor = 0;
    friend constexpr auto operator<=>(const SystemVersion&, const SystemVersion&) = default;
};

struct Environment {
    WidgetFamily widgetFamily = WidgetFamily::systemSmall;
    WidgetRenderingMode widgetRenderingMode = WidgetRenderingMode::fullColor;
    SystemVersion systemVersion{};
    foundation::Date renderClock{}; // the time at which timer-driven views are drawn
    ColorScheme colorScheme = ColorScheme::dark;
    // Pixels per point of the picture; layout snaps frame edges to whole pixels.
    double displayScale = 3;
};

// "systemSmall", "systemMedium", "systemLarge", "accessoryCircular", "accessoryRectangular",
// "accessoryInline".
const char* name(WidgetFamily family);

// The environment of the body being built on this thread (the default one outside any scope).
const Environment& environment();

// Makes `env` the current environment on this thread for the scope's lifetime; scopes nest.
class EnvironmentScope {
  public:
    explicit EnvironmentScope(const Environment& env);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

  private:
    const Environment* previous_;
    Environment env_;
};

// True when the current environment's system is `major.minor` or later.
bool isAvailable(int major, int minor);

} // namespace ui
