/*
 * Turns SVG documents, named by a file path or by an embedded symbol's name, into vector drawing
 * on a cairo context or into ARGB32 pixels of a requested size. Requests go through entry(), which
 * parses a path once and remembers the outcome, a failure included. draw() replays the document
 * directly, while raster() keeps finished pixels in a list ordered by recent use and bounded by a
 * byte budget. The path map, the raster list and each parsed document have separate locks, taken
 * one after another and never nested, so slow parsing or drawing does not block lookups.
 */
#include "ui/render/ImageCache.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <fstream>

#include "ui/render/Render.h"

#include "Symbols.h"

namespace ui::render {

// One path's document. After `parsed` has run, a null handle means that the path could not be
// loaded, and that answer stands for later requests too.
struct ImageCache::Entry {
    std::once_flag parsed;
    // A handle may be used by one thread at a time only.
    std::mutex drawing;
    RsvgHandle* handle = nullptr;
    // Absent when the document declares no usable dimensions; render() then lays it out in the
    // target rectangle's size.
    std::optional<Size> size;

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        if (handle) g_object_unref(handle);
    }
    bool render(cairo_t* cr, const Rect& rect) const;
};

struct ImageCache::Kept {
    // Compared by address to recognise the same path, never dereferenced.
    const Entry* entry = nullptr;
    int width = 0, height = 0;
    std::size_t bytes = 0;
    SurfacePtr surface;
};

namespace {

// Pictures are small drawings; a file beyond this is not one of them.
constexpr std::streamoff maxDocumentBytes = 8 << 20;

// The file's bytes, or nothing when it cannot be read or is too large. Read here rather than by
// librsvg's file loader, which brings up the whole virtual file system layer for a local file.
std::optional<std::string> readDocument(const std::string& path) {
    // Opened at the end, so that tellg() gives the size before anything is allocated; a failed
    // tellg() gives -1 and is refused below.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > maxDocumentBytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

RsvgHandle* parse(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = nullptr;
    // A prefixed path is looked up among the symbols only: an unknown name leaves the handle null
    // and is not tried as a file.
    if (path.starts_with(ImageCache::symbolPrefix)) {
        const std::string_view name = std::string_view(path).substr(ImageCache::symbolPrefix.size());
        for (const EmbeddedSymbol& symbol : embeddedSymbols()) {
            if (symbol.name != name) continue;
            handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(symbol.svg.data()),
                                               symbol.svg.size(), &error);
            break;
        }
    } else if (!path.empty()) {
        if (auto bytes = readDocument(path))
            handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(),
                                               &error);
    }
    if (error) g_error_free(error);
    return handle;
}

std::optional<Size> documentSize(RsvgHandle* handle) {
    double width = 0, height = 0;
    // Declared pixel dimensions win; a viewBox is the second choice. A document with only a 24 by
    // 24 viewBox therefore reports 24 by 24.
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

void ImageCache::setRasterBudget(std::size_t bytes) {
    std::lock_guard lock(rasterMutex_);
    budget_ = bytes;
    keepWithinBudget();
}

std::size_t ImageCache::rasterBudget() const {
    std::lock_guard lock(rasterMutex_);
    return budget_;
}

std::size_t ImageCache::rasterBytes() const {
    std::lock_guard lock(rasterMutex_);
    return keptBytes_;
}

// The caller holds rasterMutex_. Entries leave from the back, the least recently used end.
// keptBytes_ is the sum over the list, so it reaches 0 when the list empties and back() is not
// called on an empty list.
void ImageCache::keepWithinBudget() const {
    while (keptBytes_ > budget_) {
        keptBytes_ -= kept_.back().bytes;
        kept_.pop_back();
    }
}

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

std::shared_ptr<ImageCache::Entry> ImageCache::entry(const std::string& path) const {
    std::shared_ptr<Entry> found;
    {
        // The lock covers only finding or creating the slot. Threads asking for the same new path
        // share one Entry and meet at call_once, where one parses and the others wait.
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
    // A 24 by 24 document in a 48 by 12 rectangle is scaled by 2 across and 0.5 down; its
    // proportions are not kept.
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
    // Written as negations so that NaN is refused along with zero and negative sizes.
    if (!(rect.width > 0) || !(rect.height > 0)) return false;
    auto e = entry(path);
    if (!e->handle) return false;
    std::lock_guard lock(e->drawing);
    return e->render(cr, rect);
}

// The result carries a reference that the caller must release. Its pixels may be shared with the
// cache and other callers, so they are to be read, not changed.
cairo_surface_t* ImageCache::raster(const std::string& path, int width, int height) const {
    constexpr int largest = 4096;
    if (width < 1 || height < 1 || width > largest || height > largest) return nullptr;
    auto e = entry(path);
    if (!e->handle) return nullptr;
    const auto sameRaster = [&](const Kept& k) {
        return k.entry == e.get() && k.width == width && k.height == height;
    };
    {
        std::lock_guard lock(rasterMutex_);
        if (auto found = std::find_if(kept_.begin(), kept_.end(), sameRaster); found != kept_.end()) {
            // Moves the hit to the front, which keeps the list in order of use; splicing leaves
            // `found` valid for the next line.
            kept_.splice(kept_.begin(), kept_, found);
            return cairo_surface_reference(found->surface.get());
        }
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    bool drawn = false;
    {
        std::lock_guard lock(e->drawing);
        cairo_t* cr = cairo_create(surface.get());
        drawn = e->render(cr, Rect{0, 0, double(width), double(height)});
        cairo_destroy(cr);
    }
    if (!drawn || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(surface.get());
    const std::size_t bytes =
        std::size_t(cairo_image_surface_get_stride(surface.get())) * std::size_t(height);
    std::lock_guard lock(rasterMutex_);
    // Another thread may have drawn the same raster meanwhile; the one kept stays.
    if (auto found = std::find_if(kept_.begin(), kept_.end(), sameRaster); found != kept_.end())
        return cairo_surface_reference(found->surface.get());
    // A raster larger than the whole budget is returned but not kept, since making room for it
    // would empty the list. At 100 by 50 pixels with a stride of 400, a raster counts as 20000
    // bytes.
    if (bytes <= budget_) {
        // The list takes a reference of its own, so evicting the raster later does not free the
        // surface handed to the caller.
        kept_.push_front({e.get(), width, height, bytes, SurfacePtr(cairo_surface_reference(surface.get()))});
        keptBytes_ += bytes;
        keepWithinBudget();
    }
    return surface.release();
}

} // namespace ui::render
