#pragma once
// A user-defaults suite: the property list `<container>/Library/Preferences/<suite>.plist` of an app
// group's container, read once into memory (binary or XML). Read only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Where each app group's container lies. The host registers it; a group without one has no container.
struct AppGroup {
    AppGroup() = delete;
    static void setContainerPath(std::string group, std::string path);
    static std::optional<std::string> containerPath(std::string_view group);
};

class UserDefaults {
public:
    // A file larger than this counts as no suite.
    static constexpr std::size_t maxFileSize = std::size_t{64} << 20;

    // The suite of the app group `suiteName`. Nothing when there is no container, no file, or the file is
    // not a readable property list with a dictionary at the top.
    [[nodiscard]] static std::optional<UserDefaults> suite(std::string_view suiteName);
    [[nodiscard]] static std::optional<UserDefaults> fromFile(const std::string& path);
    [[nodiscard]] static std::optional<UserDefaults> fromData(std::string_view bytes);

    // The string stored under `key`; nothing for a missing key or a value of another type.
    std::optional<std::string> stringForKey(std::string_view key) const;

private:
    explicit UserDefaults(std::shared_ptr<void> dict) : dict_(std::move(dict)) {}
    std::shared_ptr<void> dict_; // the top-level plist dictionary
};

// Opens suites; code that reads the defaults takes one, so that tests can hand it a fixture.
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;
    virtual std::optional<UserDefaults> suite(std::string_view suiteName) const = 0;
    // The app groups' containers, as registered with `AppGroup`.
    static const DefaultsStore& standard();
};

} // namespace foundation
