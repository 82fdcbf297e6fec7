/*
 * Keeps one process-wide main bundle and turns resource names into paths of existing files. The
 * bundle is built on first use from the program's own location, or from a path set by the caller;
 * both routes take the same mutex.
 */
#include "foundation/Bundle.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace foundation {
namespace {

namespace fs = std::filesystem;

// For /opt/bin/app this tries /opt/bin/Resources, then /opt/share/app/Resources; if neither is a
// folder, the first is returned anyway.
std::string findMainResources() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "Resources";
    fs::path dir = exe.parent_path();
    fs::path beside = dir / "Resources";
    if (fs::is_directory(beside, ec)) return beside.string();
    fs::path installed = dir.parent_path() / "share" / exe.filename() / "Resources";
    if (fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

std::mutex mainMutex;
Bundle* mainBundle = nullptr;

} // namespace

const Bundle& Bundle::main() {
    std::lock_guard lock(mainMutex);
    if (!mainBundle) mainBundle = new Bundle(findMainResources()); // lives for the process
    return *mainBundle;
}

void Bundle::setMainResourcePath(std::string path) {
    std::lock_guard lock(mainMutex);
    // Assigning in place keeps references already returned by main() valid; they see the new path.
    if (mainBundle)
        *mainBundle = Bundle(std::move(path));
    else
        mainBundle = new Bundle(std::move(path));
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view ext) const {
    // A resource name never leaves the bundle's folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return std::nullopt;
    fs::path p = fs::path(resourcePath_) / (std::string(name) + (ext.empty() ? "" : "." + std::string(ext)));
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    return p.string();
}

} // namespace foundation
