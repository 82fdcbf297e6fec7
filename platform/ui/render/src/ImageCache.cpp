#include "ui/render/ImageCache.h"

#include <librsvg/rsvg.h>

#include <vector>

#include "Symbols.h"

namespace ui::render {

struct ImageCache::Entry {
    std::once_flag parsed;
    // A handle may be used by one thread at a time only.
    std::mutex drawing;
    RsvgHandle* handle = nullptr;
    std::optional<Size> size;
    struct Raster {
        int width = 0, height = 0;
        cairo_surface_t* surface = nullptr;
    };
    std::vector<Raster> rasters; // under `drawing`; a few sizes, oldest first

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        for (const Raster& r : rasters) cairo_surface_destroy(r.surface);
        if (handle) g_object_unref(handle);
    }
    bool render(cairo_t* cr, const Rect& rect) const;
};

namespace {

RsvgHandle* parse(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = nullptr;
    if (path.starts_with(ImageCache::symbolPrefix)) {
        const std::string_view name = std::string_view(path).substr(ImageCache::symbolPrefix.size());
        for (const EmbeddedSymbol& symbol : embeddedSymbols()) {
            if (symbol.name != name) continue;
            handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(symbol.svg.data()), symbol.svg.size(),
                                               &error);
            break;
        }
    } else if (!path.empty()) {
        handle = rsvg_handle_new_from_file(path.c_str(), &error);
    }
    if (error) g_error_free(error);
    return handle;
}

std::optional<Size> documentSize(RsvgHandle* handle) {
    double width = 0, height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
        return Size{width, height};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return Size{viewBox.width, viewBox.height};
    return std::nullopt;
}

} // namespace

ImageCache::ImageCache() = default;
ImageCache::~ImageCache() = default;

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

std::shared_ptr<ImageCache::Entry> ImageCache::entry(const std::string& path) const {
    std::shared_ptr<Entry> found;
    {
        std::lock_guard lock(mutex_);
        auto& slot = entries_[path];
        if (!slot) slot = std::make_shared<Entry>();
        found = slot;
    }
    // Parsed outside the map's lock, so that other paths need not wait.
    std::call_once(found->parsed, [&] {
        parses_.fetch_add(1);
        found->handle = parse(path);
        if (found->handle) found->size = documentSize(found->handle);
    });
    return found;
}

std::optional<Size> ImageCache::intrinsicSize(const std::string& path) const {
    auto e = entry(path);
    return e->handle ? e->size : std::nullopt;
}

// Stretched: the document is laid out in its own size, then scaled to the rectangle. The caller
// holds `drawing`.
bool ImageCache::Entry::render(cairo_t* cr, const Rect& rect) const {
    const Size document = size.value_or(rect.size());
    RsvgRectangle viewport{0, 0, document.width, document.height};
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    cairo_scale(cr, rect.width / document.width, rect.height / document.height);
    GError* error = nullptr;
    const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_restore(cr);
    return drawn;
}

bool ImageCache::draw(cairo_t* cr, const std::string& path, const Rect& rect) const {
    if (!(rect.width > 0) || !(rect.height > 0)) return false;
    auto e = entry(path);
    if (!e->handle) return false;
    std::lock_guard lock(e->drawing);
    return e->render(cr, rect);
}

cairo_surface_t* ImageCache::raster(const std::string& path, int width, int height) const {
    constexpr int largest = 4096;
    constexpr std::size_t sizesKept = 6;
    if (width < 1 || height < 1 || width > largest || height > largest) return nullptr;
    auto e = entry(path);
    if (!e->handle) return nullptr;
    std::lock_guard lock(e->drawing);
    for (const Entry::Raster& r : e->rasters)
        if (r.width == width && r.height == height) return cairo_surface_reference(r.surface);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = e->render(cr, Rect{0, 0, double(width), double(height)});
    cairo_destroy(cr);
    if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    if (e->rasters.size() == sizesKept) {
        cairo_surface_destroy(e->rasters.front().surface);
        e->rasters.erase(e->rasters.begin());
    }
    e->rasters.push_back({width, height, surface});
    return cairo_surface_reference(surface);
}

} // namespace ui::render
