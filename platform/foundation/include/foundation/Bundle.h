#pragma once
// A folder of resources. The main bundle is the `Resources` folder next to the running program
// (or `../share/<program>/Resources` when installed), unless a test or the host sets it.
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class Bundle {
public:
    explicit Bundle(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}

    static const Bundle& main();
    // Replaces the main bundle's folder for the rest of the process (tests, the host's --resources).
    static void setMainResourcePath(std::string path);

    const std::string& resourcePath() const { return resourcePath_; }
    // `<resourcePath>/<name>.<ext>` when that file exists and `name` is a plain file name.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view ext) const;

private:
    std::string resourcePath_;
};

} // namespace foundation
