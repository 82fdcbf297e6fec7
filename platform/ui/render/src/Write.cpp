/*
 * Saves a drawing as a PNG or SVG file. Both formats stream their bytes from cairo through one
 * callback into a stdio file, and share one helper that fills a temporary file, closes it and
 * renames it to the target. The target is therefore replaced only after the last byte has been
 * written and flushed. An empty WriteResult means success; otherwise it holds a message naming the
 * path or the size that could not be drawn.
 */
#include <cairo-svg.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ui/render/Render.h"

namespace ui::render {
namespace {

struct Sink {
    std::FILE* file = nullptr;
    // Keeps the errno of a failed write, since a cairo status can only say that writing failed.
    // Zero means no error.
    int error = 0;
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    if (std::fwrite(data, 1, length, sink->file) != length) {
        // A short write may leave errno at 0, which writeAtomically would read as no error, so EIO
        // stands in.
        sink->error = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one: the first
    // call in process 42 for "a.png" gives "a.png.tmp-42-0". The same directory keeps the rename
    // within one file system.
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Opens a temporary file beside `path`, lets `write` fill it, and renames it into place.
// `write` returns a cairo status; the sink records the system's error if there was one.
WriteResult writeAtomically(const std::string& path, const std::function<cairo_status_t(Sink&)>& write) {
    const std::string temporary = temporaryName(path);
    Sink sink;
    sink.file = std::fopen(temporary.c_str(), "wb");
    if (!sink.file) return {"cannot write " + path + ": " + std::strerror(errno)};
    const cairo_status_t status = write(sink);
    // Closing flushes the buffered bytes, so a full disk may show only here. errno is saved at
    // once, before another call can change it.
    const bool closed = std::fclose(sink.file) == 0;
    const int closeError = errno;
    std::string reason;
    if (sink.error) {
        reason = std::strerror(sink.error);
    } else if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
    } else if (!closed) {
        reason = std::strerror(closeError);
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
    } else {
        return {};
    }
    // Reached by each failure after the open; the target keeps its old content.
    std::remove(temporary.c_str());
    return {"cannot write " + path + ": " + reason};
}

std::string sizeError(const DisplayList& list, const RenderOptions& options) {
    return "cannot draw a widget of " + std::to_string(list.size.width) + " x " + std::to_string(list.size.height) +
           " points at scale " + std::to_string(options.scale);
}

} // namespace

WriteResult writePNG(cairo_surface_t* surface, const std::string& path) {
    // Cairo reports a failed surface through its status rather than a null pointer, so both are
    // checked before a file is created.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return {"cannot write " + path + ": no image"};
    return writeAtomically(path, [&](Sink& sink) { return cairo_surface_write_to_png_stream(surface, writeToSink, &sink); });
}

WriteResult writePNG(const DisplayList& list, const RenderOptions& options, const std::string& path) {
    SurfacePtr surface = renderToSurface(list, options);
    if (!surface) return {sizeError(list, options)};
    return writePNG(surface.get(), path);
}

WriteResult writeSVG(const DisplayList& list, const RenderOptions& options, const std::string& path) {
    const auto pixels = pixelSize(list.size, options.scale);
    if (!pixels) return {sizeError(list, options)};
    return writeAtomically(path, [&](Sink& sink) {
        SurfacePtr surface(cairo_svg_surface_create_for_stream(writeToSink, &sink, pixels->width, pixels->height));
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
        cairo_t* cr = cairo_create(surface.get());
        // The list is in points and the surface in pixels: at scale 2, 10 points cover 20 pixels.
        cairo_scale(cr, options.scale, options.scale);
        render(cr, list, options);
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        // Writes the rest of the document now, so that a failure still shows in the status read
        // next.
        cairo_surface_finish(surface.get());
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
        return status;
    });
}

} // namespace ui::render
