/*
 * Replays a display list onto a cairo context, or onto a new image surface at a given scale.
 * Replay walks the items in order, asks inkFor() how the rendering mode changes each item's
 * colours, and passes both to the draw() overload for that operation. Clips and layers nest
 * through a stack that mirrors cairo's own saved states, so pushes and pops have to stay in step
 * with it. Pictures come from ImageCache, as vectors or as pixels depending on the target. Vibrant
 * mode on an image is the exception to colouring item by item: the list is drawn in its own
 * colours and the finished pixels are converted.
 */
#include "ui/render/Render.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/render/ImageCache.h"
#include "ui/render/Text.h"

namespace ui::render {

std::optional<PixelSize> pixelSize(Size size, double scale) {
    constexpr double limit = 32767;
    // Infinities and NaN are refused before the arithmetic; a product that overflows to infinity
    // is caught by the limit below. A size of zero is valid and gives 0 pixels, which is different
    // from nothing.
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || !std::isfinite(scale)) return std::nullopt;
    if (size.width < 0 || size.height < 0 || !(scale > 0)) return std::nullopt;
    // A hair below a whole pixel counts as that pixel: 158 × 3 must not become 475.
    const double width = std::ceil(size.width * scale - 1e-9);
    const double height = std::ceil(size.height * scale - 1e-9);
    if (width > limit || height > limit) return std::nullopt;
    return PixelSize{int(std::max(width, 0.0)), int(std::max(height, 0.0))};
}

namespace {

// How an item's colours are turned into what is drawn, from the rendering mode and its group.
struct Ink {
    enum Kind { asGiven, alphaOnly, luminance } kind = asGiven;
    Color color;

    // For alphaOnly the hue of `c` is ignored and only its alpha is handed on. For luminance,
    // opaque pure red hands on 0.2126, and the same red at half alpha 0.1063, so darker paint
    // gives a fainter ink.
    Color map(Color c) const {
        switch (kind) {
        case asGiven: return c;
        case alphaOnly: return color.opacity(c.alpha);
        case luminance: return color.opacity(c.alpha * (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue));
        }
        return c;
    }
};

// The item's group matters in accented mode only. The returns after the switches cover values that
// match no enumerator.
Ink inkFor(const DisplayItem& item, const RenderOptions& options) {
    switch (options.mode) {
    case WidgetRenderingMode::fullColor: return {};
    case WidgetRenderingMode::accented:
        switch (item.group) {
        case DrawGroup::fullColor: return {};
        case DrawGroup::standard: return {Ink::alphaOnly, options.accentedDefault};
        case DrawGroup::accent: return {Ink::alphaOnly, options.accentedAccent};
        }
        return {};
    case WidgetRenderingMode::vibrant: return {Ink::luminance, Color::white};
    }
    return {};
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, std::clamp(c.alpha, 0.0, 1.0));
}

void setPaint(cairo_t* cr, const Paint& paint, const Ink& ink) {
    if (const auto* color = std::get_if<Color>(&paint)) {
        setColor(cr, ink.map(*color));
        return;
    }
    const auto& gradient = std::get<LinearGradientPaint>(paint);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(gradient.start.x, gradient.start.y, gradient.end.x, gradient.end.y);
    for (const GradientStop& stop : gradient.stops) {
        // Stops are mapped one by one, so a gradient between a light and a dark colour remains a
        // gradient in luminance mode, as a change in opacity.
        const Color c = ink.map(stop.color);
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.location, 0.0, 1.0), c.red, c.green, c.blue,
                                          std::clamp(c.alpha, 0.0, 1.0));
    }
    // Beyond its end points a gradient keeps its end colours.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern once it is the source; this releases only
    // the local one.
    cairo_pattern_destroy(pattern);
}

bool drawable(const Rect& r) { return r.width > 0 && r.height > 0; }

void capsulePath(cairo_t* cr, const Rect& r) {
    // Half the shorter side, so the ends are semicircles: a 100 by 20 rectangle gets radius 10,
    // with arc centres 10 in from either end. cairo_arc joins each arc to the previous one with a
    // straight line, which supplies the sides.
    const double radius = std::min(r.width, r.height) / 2;
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -pi / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, pi / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, pi / 2, pi);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, const Rect& r) {
    // The scale turns a unit circle into the ellipse. The path survives cairo_restore, so the
    // caller fills it with the original transformation, and a gradient's points are not stretched.
    cairo_save(cr);
    cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
    cairo_scale(cr, r.width / 2, r.height / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

// The state of one replay. `open_` has one element for each clip or layer that is still pushed,
// innermost last, and close() is the only way an element leaves it.
class Replay {
public:
    // The options and the image cache are held by reference and must outlive the replay.
    Replay(cairo_t* cr, const RenderOptions& options, bool dropContainerBackground)
        : cr_(cr), options_(options), images_(options.images ? *options.images : ImageCache::shared()),
          dropContainerBackground_(dropContainerBackground) {}

    void run(const DisplayList& list) {
        if (options_.mode == WidgetRenderingMode::accented) {
            // The backdrop is painted beneath the items, over the list's full size; in this mode
            // it takes the place of the container backgrounds that render() drops.
            cairo_save(cr_);
            setColor(cr_, options_.accentedBackdrop);
            cairo_rectangle(cr_, 0, 0, list.size.width, list.size.height);
            cairo_fill(cr_);
            cairo_restore(cr_);
        }
        for (const DisplayItem& item : list.items) {
            if (item.containerBackground && dropContainerBackground_) continue;
            const Ink ink = inkFor(item, options_);
            std::visit([&](const auto& op) { draw(op, ink); }, item.op);
        }
        while (!open_.empty()) close();
    }

private:
    struct Open {
        // Tells close() which cairo call undoes the push: a group for a layer, a plain saved state
        // for a clip. The opacity is used for layers only.
        bool layer = false;
        double opacity = 1;
    };

    // `open_` must not be empty. Popping a group also restores the state saved when it was pushed,
    // so the layer is painted under the clip and transformation in force outside it.
    void close() {
        const Open top = open_.back();
        open_.pop_back();
        if (top.layer) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, top.opacity);
        } else {
            cairo_restore(cr_);
        }
    }

    void draw(const FillRect& op, const Ink& ink) {
        if (!drawable(op.rect)) return;
        cairo_rectangle(cr_, op.rect.x, op.rect.y, op.rect.width, op.rect.height);
        fill(op.paint, ink);
    }
    void draw(const FillCapsule& op, const Ink& ink) {
        if (!drawable(op.rect)) return;
        capsulePath(cr_, op.rect);
        fill(op.paint, ink);
    }
    void draw(const FillEllipse& op, const Ink& ink) {
        if (!drawable(op.rect)) return;
        ellipsePath(cr_, op.rect);
        fill(op.paint, ink);
    }
    void fill(const Paint& paint, const Ink& ink) {
        setPaint(cr_, paint, ink);
        // Filling consumes the path, so the next item starts with none.
        cairo_fill(cr_);
    }

    void draw(const StrokeArc& op, const Ink& ink) {
        const double sweep = op.endDegrees - op.startDegrees;
        if (!(op.radius > 0) || !(op.lineWidth > 0) || !(sweep > 0)) return;
        constexpr double toRadians = std::numbers::pi / 180;
        // Clockwise from 12 o'clock; cairo counts clockwise from 3 o'clock (y grows downwards).
        const double start = (op.startDegrees - 90) * toRadians;
        // From 0 to 90 degrees becomes -90 to 0 for cairo, the quarter from 12 to 3 o'clock. A
        // sweep of 360 or more is cut to exactly one turn, because its end angle may lie several
        // turns on; such a ring also gets butt caps whatever `roundCaps` says.
        const double end = sweep >= 360 ? start + 2 * std::numbers::pi : (op.endDegrees - 90) * toRadians;
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_arc(cr_, op.center.x, op.center.y, op.radius, start, end);
        cairo_set_line_width(cr_, op.lineWidth);
        cairo_set_line_cap(cr_, op.roundCaps && sweep < 360 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        setColor(cr_, ink.map(op.color));
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    void draw(const DrawText& op, const Ink& ink) {
        if (op.text.empty()) return;
        LayoutPtr layout = makeLayout(op.text, op.font, cr_);
        // Only the first line is shown; makeLayout() puts the text in single paragraph mode and
        // sets no width to wrap at.
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
        if (!line) return;
        setColor(cr_, ink.map(op.color));
        // The origin is the left end of the baseline, not the top of the text: pango shows a
        // layout line with its baseline at the current point.
        cairo_move_to(cr_, op.origin.x, op.origin.y);
        pango_cairo_show_layout_line(cr_, line);
        cairo_new_path(cr_);
    }

    void draw(const DrawImage& op, const Ink& ink) {
        if (!drawable(op.rect) || op.path.empty()) return;
        cairo_save(cr_);
        // Every way of drawing a picture stays inside its rectangle; the clip also bounds the groups.
        cairo_rectangle(cr_, op.rect.x, op.rect.y, op.rect.width, op.rect.height);
        cairo_clip(cr_);
        const auto pixels = devicePixels(op.rect);
        // Drawing onto an image goes through the cache's raster of the picture at this pixel size.
        SurfacePtr raster(pixels && onImage() ? images_.raster(op.path, pixels->width, pixels->height) : nullptr);
        if (op.isTemplate) {
            // The picture serves as a mask here: its alpha decides where the tint lands, and its
            // own colours are not seen.
            setColor(cr_, ink.map(op.tint));
            if (raster) {
                place(op.rect, *pixels);
                cairo_mask_surface(cr_, raster.get(), 0, 0);
            } else {
                // Without a raster the vectors are drawn into a group and its alpha is used.
                // Pushing the group saves the tint as the source and popping restores it, so
                // drawing the picture cannot replace it.
                cairo_push_group(cr_);
                images_.draw(cr_, op.path, op.rect);
                cairo_pattern_t* shape = cairo_pop_group(cr_);
                cairo_mask(cr_, shape);
                cairo_pattern_destroy(shape);
            }
        } else if (ink.kind == Ink::asGiven) {
            if (raster) {
                place(op.rect, *pixels);
                cairo_set_source_surface(cr_, raster.get(), 0, 0);
                cairo_paint(cr_);
            } else {
                images_.draw(cr_, op.path, op.rect);
            }
        } else if (pixels) {
            // Reading luminance needs pixels even when the target is not an image, so a raster is
            // requested here if the earlier condition ruled it out.
            if (!raster) raster.reset(images_.raster(op.path, pixels->width, pixels->height));
            if (raster) drawByLuminance(op.rect, *pixels, raster.get(), ink);
        }
        cairo_restore(cr_);
    }

    // The rectangle's size in device pixels; nothing when it is beyond what is worth rasterising.
    std::optional<PixelSize> devicePixels(const Rect& rect) const {
        double dx = rect.width, dy = rect.height;
        // Converts a distance, so the translation plays no part: 24 points at scale 3 become 72
        // pixels. Absolute values allow for mirrored axes, and the range of 1 to 4096 is the one
        // ImageCache::raster() accepts.
        cairo_user_to_device_distance(cr_, &dx, &dy);
        constexpr double largest = 4096;
        const double width = std::max(1.0, std::round(std::abs(dx))), height = std::max(1.0, std::round(std::abs(dy)));
        if (!(width <= largest) || !(height <= largest)) return std::nullopt;
        return PixelSize{int(width), int(height)};
    }

    // Pixels can stand in for the vectors only on an image, and only without rotation or shear.
    bool onImage() const {
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        // Asks for the group's target, since inside a layer that is the surface being drawn on.
        // Translation and scaling leave xy and yx at 0.
        return cairo_surface_get_type(cairo_get_group_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE && m.xy == 0 && m.yx == 0;
    }

    // User space such that a raster of `pixels` covers `rect`.
    void place(const Rect& rect, PixelSize pixels) {
        // Changes the transformation without saving it; draw() for pictures restores it
        // afterwards. A 72 pixel raster over 24 points is scaled by 1/3, which at a device scale
        // of 3 puts one raster pixel on one device pixel.
        cairo_translate(cr_, rect.x, rect.y);
        cairo_scale(cr_, rect.width / pixels.width, rect.height / pixels.height);
    }

    // A picture whose colours give way to one ink: its luminance times its alpha becomes coverage.
    void drawByLuminance(const Rect& rect, PixelSize pixels, cairo_surface_t* picture, const Ink& ink) {
        // `picture` must be an ARGB32 surface of exactly `pixels`, as raster() returns it, because
        // the loops below take their bounds from `pixels`.
        SurfacePtr coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, pixels.width, pixels.height));
        if (cairo_surface_status(coverage.get()) != CAIRO_STATUS_SUCCESS) return;
        cairo_surface_flush(coverage.get());
        const unsigned char* from = cairo_image_surface_get_data(picture);
        unsigned char* to = cairo_image_surface_get_data(coverage.get());
        // Rows are stepped by each surface's stride, which can be larger than its width in bytes.
        const int fromStride = cairo_image_surface_get_stride(picture);
        const int toStride = cairo_image_surface_get_stride(coverage.get());
        for (int y = 0; y < pixels.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
            for (int x = 0; x < pixels.width; ++x) {
                // Premultiplied channels: their luminance already carries the alpha.
                const std::uint32_t p = row[x];
                const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // The weights add up to 10000 and the 5000 rounds to nearest: opaque white gives
                // 255, opaque pure red (542130 + 5000) / 10000 = 54. The result cannot exceed 255.
                to[y * toStride + x] = static_cast<unsigned char>((2126 * r + 7152 * g + 722 * b + 5000) / 10000);
            }
        }
        // Tells cairo that the pixels were written directly, so it does not rely on what it knew
        // of the surface before.
        cairo_surface_mark_dirty(coverage.get());
        place(rect, pixels);
        // White has luminance 1 and alpha 1, so it maps to the ink at full strength, and the mask
        // alone supplies the shading.
        setColor(cr_, ink.map(Color::white));
        cairo_mask_surface(cr_, coverage.get(), 0, 0);
    }

    void draw(const PushClip& op, const Ink&) {
        cairo_save(cr_);
        // A negative size counts as empty, so everything up to the matching pop is clipped away.
        // Nested clips intersect.
        cairo_rectangle(cr_, op.rect.x, op.rect.y, std::max(op.rect.width, 0.0), std::max(op.rect.height, 0.0));
        cairo_clip(cr_);
        open_.push_back({false, 1});
    }
    void draw(const PopClip&, const Ink&) {
        // Acts only when the innermost open element is a clip. A pop that does not match is
        // ignored and so cannot end a layer early.
        if (!open_.empty() && !open_.back().layer) close();
    }
    void draw(const PushLayer& op, const Ink&) {
        // Items are collected in a group and the opacity is applied once on closing, so
        // overlapping items in a layer do not show through one another.
        cairo_push_group(cr_);
        // An opacity that is not finite counts as 1; clamping alone would let NaN through.
        open_.push_back({true, std::isfinite(op.opacity) ? std::clamp(op.opacity, 0.0, 1.0) : 1.0});
    }
    void draw(const PopLayer&, const Ink&) {
        if (!open_.empty() && open_.back().layer) close();
    }

    cairo_t* cr_;
    const RenderOptions& options_;
    const ImageCache& images_;
    bool dropContainerBackground_;
    std::vector<Open> open_;
};


// Vibrant on pixels: each pixel becomes white at its alpha times its luminance. With premultiplied
// channels the luminance of the stored values is already that product.
void makeVibrant(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const std::uint32_t v = (2126 * r + 7152 * g + 722 * b + 5000) / 10000;
            // Equal values in all four channels are white premultiplied by alpha v. Opaque mid
            // grey 0xff808080 gives v = 128 and becomes 0x80808080.
            row[x] = (v << 24) | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

void render(cairo_t* cr, const DisplayList& list, const RenderOptions& options) {
    cairo_save(cr);
    // Container backgrounds are kept in full colour only. The surrounding save and restore return
    // the caller's context with its state unchanged.
    Replay(cr, options, options.mode != WidgetRenderingMode::fullColor).run(list);
    cairo_restore(cr);
}

SurfacePtr renderToSurface(const DisplayList& list, const RenderOptions& options) {
    // Null is returned when the size or scale is unusable or cairo cannot create the surface.
    const auto pixels = pixelSize(list.size, options.scale);
    if (!pixels) return nullptr;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(surface.get());
    // The list stays in points; this scale alone turns them into pixels, and text layouts and
    // picture rasters pick it up from the context.
    cairo_scale(cr, options.scale, options.scale);
    if (options.mode == WidgetRenderingMode::vibrant) {
        // On an image the whole picture is converted at once, so that dark paint over light still
        // darkens it; other targets (SVG) convert each item's colours instead.
        RenderOptions asGiven = options;
        asGiven.mode = WidgetRenderingMode::fullColor;
        // Replay is used directly because render() would see full colour in the copied options and
        // keep the container backgrounds. The copy must live until run() returns.
        Replay(cr, asGiven, true).run(list);
        // Drawing ends here, before makeVibrant() rewrites the pixels in place.
        cairo_destroy(cr);
        makeVibrant(surface.get());
    } else {
        render(cr, list, options);
        cairo_destroy(cr);
    }
    cairo_surface_flush(surface.get());
    return surface;
}

} // namespace ui::render
