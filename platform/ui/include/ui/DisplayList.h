#pragma once
// The flat list of drawing operations that layout produces and a backend (cairo: PNG, SVG) replays.
// Coordinates are widget points; the backend applies the scale. Rendering modes are applied at replay,
// from the group each operation belongs to.
#include <string>
#include <variant>
#include <vector>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"

namespace ui {

// Which group an operation belongs to for the accented and vibrant modes.
enum class DrawGroup {
    standard,  // the default group
    accent,    // inside `.widgetAccentable(true)`
    fullColor, // an image with `.widgetAccentedRenderingMode(.fullColor)`: kept as it is when accented
};

struct GradientStop {
    Color color;
    double location = 0; // 0…1 along the gradient line
};

// A paint: one colour, or a linear gradient between two absolute points.
struct LinearGradientPaint {
    std::vector<GradientStop> stops;
    Point start;
    Point end;
};
using Paint = std::variant<Color, LinearGradientPaint>;

struct FillRect {
    Rect rect;
    Paint paint;
};
// A continuous-corner capsule (the radius is half the shorter side).
struct FillCapsule {
    Rect rect;
    Paint paint;
};
struct FillEllipse {
    Rect rect;
    Paint paint;
};
// An arc of a ring, angles in degrees clockwise from 12 o'clock.
struct StrokeArc {
    Point center;
    double radius = 0;
    double lineWidth = 1;
    double startDegrees = 0;
    double endDegrees = 360;
    Color color;
    bool roundCaps = true;
};
// One line of text, already fitted (scaled, truncated) by layout; `origin` is on the baseline.
struct DrawText {
    Point origin;
    std::string text;
    FontSpec font;
    Color color;
};
// An SVG picture stretched into `rect`. A template image (a system symbol) is drawn in `tint` by its
// alpha; other pictures in their own colours. An empty or unreadable path draws nothing.
struct DrawImage {
    Rect rect;
    std::string path;
    bool isTemplate = false;
    Color tint = Color::white;
};
struct PushClip {
    Rect rect;
};
struct PopClip {};
// Everything up to the matching PopLayer is composited at `opacity`.
struct PushLayer {
    double opacity = 1;
};
struct PopLayer {};

using DrawOp = std::variant<FillRect, FillCapsule, FillEllipse, StrokeArc, DrawText, DrawImage, PushClip, PopClip,
                            PushLayer, PopLayer>;

struct DisplayItem {
    DrawOp op;
    DrawGroup group = DrawGroup::standard;
    bool containerBackground = false; // part of `.containerBackground(for: .widget)`
};

struct DisplayList {
    Size size;                      // the widget's size in points
    std::vector<DisplayItem> items; // back to front
};

} // namespace ui
