#pragma once
// Replays a display list with cairo: into an ARGB image surface (PNG) or an SVG document.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/DisplayList.h"
#include "ui/Environment.h"

namespace ui::render {

class ImageCache;

struct RenderOptions {
    // Device pixels per point.
    double scale = 3;
    WidgetRenderingMode mode = WidgetRenderingMode::fullColor;

    // Accented mode: the container background gives way to `accentedBackdrop` over the whole widget;
    // every other item is drawn by its alpha only, in `accentedDefault` for the default group and in
    // `accentedAccent` for the accent group. Pictures that are not template images go by their
    // luminance times alpha (desaturated); items of the full-colour group are drawn as they are.
    Color accentedBackdrop = Color::sRGB(0.11, 0.17, 0.29);
    Color accentedDefault = Color::white;
    Color accentedAccent = Color::sRGB(0.56, 0.76, 1.0);

    // Vibrant mode has no colours to choose: the container background is dropped and each pixel
    // becomes white at its alpha times its luminance. On an image surface the finished picture is
    // converted; render() on another target (SVG) converts each item's colours.

    // Where named pictures come from; null means ImageCache::shared().
    const ImageCache* images = nullptr;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct PixelSize {
    int width = 0;
    int height = 0;
};
// ceil(size × scale) on each axis; nothing when the size or the scale is not finite, the size is
// negative, the scale not positive, or a side would exceed cairo's limit of 32767 pixels.
std::optional<PixelSize> pixelSize(Size size, double scale);

// Replays `list` on `cr` in its current user space, taken as widget points. `options.scale` is not
// applied here: the caller has set the transformation it wants. Clips and layers left open by the
// list are closed at its end; pops without a matching push are ignored. A push and its pop must
// carry the same containerBackground flag.
void render(cairo_t* cr, const DisplayList& list, const RenderOptions& options);

// A new premultiplied ARGB32 surface of pixelSize(list.size, options.scale), transparent where
// nothing is drawn; null when pixelSize() gives nothing.
SurfacePtr renderToSurface(const DisplayList& list, const RenderOptions& options);

// Ok, or a one-line message saying what went wrong.
struct [[nodiscard]] WriteResult {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Each writes to a temporary name in the destination's folder and renames it into place, so a
// failure leaves neither a partial file nor the temporary one behind.
WriteResult writePNG(const DisplayList& list, const RenderOptions& options, const std::string& path);
// The same drawing as an SVG document whose size is the PNG's pixel size (1 SVG px per pixel).
WriteResult writeSVG(const DisplayList& list, const RenderOptions& options, const std::string& path);
// An already drawn image surface.
WriteResult writePNG(cairo_surface_t* surface, const std::string& path);

} // namespace ui::render
