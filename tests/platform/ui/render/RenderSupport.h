/*
 * Builds one-line display items and render options, and reads back the pixels of what was drawn.
 * Tests wrap drawing operations with item(), render them with the options from at(), and probe the
 * surface with pixelAt() or inkFree(). Tests that need files take an emptied folder from scratch()
 * and use writeFile() and readFile() in it.
 */
#pragma once
// Pixel probes and small display lists for the backend's tests.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/DisplayList.h"
#include "ui/render/Render.h"

namespace ui::render::testing {

// The default value is a fully transparent pixel.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0; // straight (not premultiplied) 0…255
};

// Needs a 32-bit ARGB image surface and a position inside it, as neither is checked. Cairo stores
// colours multiplied by alpha, and this divides it out: blue 128 at alpha 128 comes back as 255.
inline Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // Cairo may hold back drawing until a flush, which is required before reading the data
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    const int a = int(p >> 24);
    // Without alpha there is no colour to recover, and the division below would be by zero.
    if (a == 0) return {};
    auto straight = [&](int c) { return int(std::lround(c * 255.0 / a)); };
    return {straight(int((p >> 16) & 0xff)), straight(int((p >> 8) & 0xff)), straight(int(p & 0xff)), a};
}

// True when no pixel in [x0, x1) × [y0, y1) has any alpha.
inline bool inkFree(cairo_surface_t* surface, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixelAt(surface, x, y).a != 0) return false;
    return true;
}

inline DisplayItem item(DrawOp op, DrawGroup group = DrawGroup::standard, bool containerBackground = false) {
    return DisplayItem{std::move(op), group, containerBackground};
}

inline RenderOptions at(double scale, WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
    RenderOptions options;
    options.scale = scale;
    options.mode = mode;
    return options;
}

// A fresh folder under the build tree for one test.
inline std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::path(PIBO_BINARY_DIR) / "test-scratch" / "ui_render" / name;
    // Leftovers of an earlier run would upset the tests that count the files in the folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string writeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace ui::render::testing
