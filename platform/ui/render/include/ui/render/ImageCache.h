#pragma once
// Named pictures (SVG files) and system symbols, parsed by librsvg once per path and then reused.
#include <cairo.h>

#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/Geometry.h"
#include "ui/Measure.h"

namespace ui::render {

// Paths are file paths, or "symbol:NAME" for a system symbol compiled into the library ("backpack",
// "backpack.fill"). A path that cannot be read or parsed is remembered as such: it measures as
// nothing and draws nothing. Safe to use from several threads at once.
class ImageCache final : public ImageMeasurer {
public:
    static constexpr std::string_view symbolPrefix = "symbol:";

    ImageCache();
    ~ImageCache() override;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The process's cache, which drawing uses unless told otherwise.
    static ImageCache& shared();

    // From the document's width and height (CSS pixels count as points), else its viewBox.
    std::optional<Size> intrinsicSize(const std::string& path) const override;

    // Draws the picture stretched into `rect` in the user space of `cr`. False, with nothing drawn,
    // when the picture cannot be read or the rectangle is empty.
    bool draw(cairo_t* cr, const std::string& path, const Rect& rect) const;

    // The picture drawn to a `width` × `height` pixel image (premultiplied ARGB32); null when it
    // cannot be read or the size is not 1…4096 on each side. Drawing onto images goes through it.
    // Rasters are kept for later calls at the same size, the least recently used given up first,
    // as long as all of them together fit the raster budget.
    cairo_surface_t* raster(const std::string& path, int width, int height) const; // a new reference

    // Bytes of pixels that the kept rasters may take together; 0 keeps none, for a process that
    // draws each picture once. Lowering it gives up rasters at once.
    static constexpr std::size_t defaultRasterBudget = 4u << 20;
    void setRasterBudget(std::size_t bytes);
    std::size_t rasterBudget() const;
    // Bytes of pixels kept now, never more than the budget.
    std::size_t rasterBytes() const;

    // How many documents have been parsed so far (each path at most once, failures included).
    std::size_t parseCount() const { return parses_.load(); }

private:
    struct Entry;
    struct Kept;
    std::shared_ptr<Entry> entry(const std::string& path) const;
    void keepWithinBudget() const; // under rasterMutex_

    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
    mutable std::atomic<std::size_t> parses_{0};

    mutable std::mutex rasterMutex_;
    mutable std::list<Kept> kept_; // most recently used first
    mutable std::size_t keptBytes_ = 0;
    std::size_t budget_ = defaultRasterBudget;
};

} // namespace ui::render
