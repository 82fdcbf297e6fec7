/*
 * Reads string settings from a property list, found through a suite name, given as a path or
 * passed as bytes. A suite resolves to a file in its registered container, the file is read under
 * a size cap, and the bytes are checked before libplist parses them. Any failure on the way gives
 * nullopt, with no reason attached. The container map is shared between threads under
 * containersMutex, and a group must be registered before its suite can be found.
 */
#include "foundation/UserDefaults.h"

#include "PlistShape.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

namespace foundation {
namespace {

std::mutex containersMutex;
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>> containers;

class StandardStore final : public DefaultsStore {
public:
    std::optional<UserDefaults> suite(std::string_view suiteName) const override {
        return UserDefaults::suite(suiteName);
    }
};

// The whole file, or nothing when it is not a regular file, cannot be read, or exceeds `cap`. The size is
// taken from what the reads give, not from the file's metadata, which may change under us.
std::optional<std::vector<char>> readWholeFile(const std::string& path, std::size_t cap) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, so that fstat gets the
    // chance to refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // An early refusal only; the check in the loop is what holds the cap if the file grows
    // meanwhile.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > cap) return std::nullopt;
    std::vector<char> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char chunk[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before the insert, so the vector never holds more than `cap` bytes; a file of
        // exactly `cap` bytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > cap) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// This libplist's XML reader takes a text whose closing tags are cut off; we count that as truncated.
bool xmlIsComplete(std::string_view bytes) {
    std::size_t end = bytes.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return false;
    constexpr std::string_view close = "</plist>";
    // `end` is the index of the last character that is not white space, so end + 1 is the trimmed
    // length. Comparing it with the tag's 8 characters first keeps the subtraction from wrapping
    // on short input.
    return end + 1 >= close.size() && bytes.substr(end + 1 - close.size(), close.size()) == close;
}

} // namespace

void AppGroup::setContainerPath(std::string group, std::string path) {
    std::lock_guard lock(containersMutex);
    containers.insert_or_assign(std::move(group), std::move(path));
}

std::optional<std::string> AppGroup::containerPath(std::string_view group) {
    std::lock_guard lock(containersMutex);
    auto it = containers.find(group);
    if (it == containers.end()) return std::nullopt;
    // Returns a copy made under the lock, since the entry may be replaced as soon as the lock is
    // released.
    return it->second;
}

std::optional<UserDefaults> UserDefaults::suite(std::string_view suiteName) {
    // The suite name becomes a file name; it never leaves the preferences folder.
    if (suiteName.empty() || suiteName.find('/') != std::string_view::npos ||
        suiteName.find('\0') != std::string_view::npos || suiteName == "." || suiteName == "..")
        return std::nullopt;
    auto container = AppGroup::containerPath(suiteName);
    // An empty container path would turn the file path into one from the root,
    // /Library/Preferences/….
    if (!container || container->empty()) return std::nullopt;
    return fromFile(*container + "/Library/Preferences/" + std::string(suiteName) + ".plist");
}

std::optional<UserDefaults> UserDefaults::fromFile(const std::string& path) {
    auto bytes = readWholeFile(path, maxFileSize);
    if (!bytes) return std::nullopt;
    return fromData(std::string_view(bytes->data(), bytes->size()));
}

std::optional<UserDefaults> UserDefaults::fromData(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > maxFileSize) return std::nullopt;
    bool binary = plist_is_binary(bytes.data(), static_cast<uint32_t>(bytes.size())) != 0;
    if (!binary && !xmlIsComplete(bytes)) return std::nullopt;
    // This has to precede plist_from_memory, whose recursion and expansion it bounds.
    if (!plistshape::withinLimits(bytes, binary)) return std::nullopt;
    // The XML reader of this libplist looks for a terminator; give it one outside the data.
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    plist_t root = nullptr;
    // The length passed leaves out the added terminator.
    plist_from_memory(buffer.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    // Ownership is taken before the type check, so a root that is not a dictionary is freed on the
    // early return too.
    std::shared_ptr<void> owned(root, [](void* p) { plist_free(static_cast<plist_t>(p)); });
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    return UserDefaults(std::move(owned));
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    // c_str() would end at an embedded NUL, and the key "a\0b" would wrongly find the entry for
    // "a".
    if (key.find('\0') != std::string_view::npos) return std::nullopt;
    plist_t item = plist_dict_get_item(static_cast<plist_t>(dict_.get()), std::string(key).c_str());
    if (!item || plist_get_node_type(item) != PLIST_STRING) return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(item, &length);
    if (!text) return std::nullopt;
    // The text belongs to the plist node, so it is copied; the result can outlive this object.
    return std::string(text, static_cast<std::size_t>(length));
}

const DefaultsStore& DefaultsStore::standard() {
    static const StandardStore store;
    return store;
}

} // namespace foundation
