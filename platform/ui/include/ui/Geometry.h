/*
 * Small constexpr value types for layout and drawing, with y growing downwards, as the unit points
 * show (top has y = 0). Equality compares the doubles exactly, with no tolerance, so computed
 * values that differ by rounding are unequal.
 */
#pragma once
// Points, sizes and rectangles in widget points; unit points and edges.
#include <cstdint>

namespace ui {

struct Point {
    double x = 0, y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0, height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    constexpr double minX() const { return x; }
    constexpr double minY() const { return y; }
    constexpr double maxX() const { return x + width; }
    constexpr double maxY() const { return y + height; }
    constexpr Size size() const { return {width, height}; }
    // The left and top edges are inside, the right and bottom ones outside. With x = 0 and width =
    // 10, a point at x = 10 belongs to the neighbour that starts there, and a rectangle of zero
    // width contains nothing.
    constexpr bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A point in a unit square: (0,0) top leading, (1,1) bottom trailing.
struct UnitPoint {
    double x = 0.5, y = 0.5;
    // Only declared here, because the type is still incomplete inside its own body; the
    // definitions follow it.
    static const UnitPoint zero, center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
    friend constexpr bool operator==(const UnitPoint&, const UnitPoint&) = default;
};
inline constexpr UnitPoint UnitPoint::zero{0, 0};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing{1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading{0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing{1, 1};

// A set of edges; the named combinations are sets too.
enum class Edge : std::uint8_t {
    // One bit per edge, so sets combine by OR: horizontal is 2 | 8 = 10, vertical 1 | 4 = 5, all
    // 15.
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = top | leading | bottom | trailing,
};
// The result need not be a named enumerator: top | leading is 3, which the fixed underlying type
// can hold.
constexpr Edge operator|(Edge a, Edge b) { return Edge(std::uint8_t(a) | std::uint8_t(b)); }
// True only when the set has every edge of `e`: horizontal contains trailing (10 & 8 = 8), but
// vertical does not contain all (5 & 15 = 5).
constexpr bool contains(Edge set, Edge e) { return (std::uint8_t(set) & std::uint8_t(e)) == std::uint8_t(e); }

struct EdgeInsets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
    friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

} // namespace ui
