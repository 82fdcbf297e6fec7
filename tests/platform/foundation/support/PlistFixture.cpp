/*
 * Builds property list bytes for tests and puts them on disk. Values become libplist nodes under
 * one root, and serialise turns that root into bytes and frees it. writeSuite stores such bytes
 * inside a container folder, which a TempDir can supply.
 */
#include "PlistFixture.h"

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

plist_t node(const PlistValue& value) {
    struct Visitor {
        plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
        plist_t operator()(std::int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
        plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
        plist_t operator()(const PlistData& d) const { return plist_new_data(d.bytes.data(), d.bytes.size()); }
        plist_t operator()(PlistDict) const { return plist_new_dict(); }
        plist_t operator()(PlistArray) const { return plist_new_array(); }
    };
    return std::visit(Visitor{}, value);
}

// Takes ownership of root and frees it before the check, so the throw does not leak it. A null out
// counts as failure. The string is built with the length because binary output can contain zero
// bytes.
std::string serialise(plist_t root, PlistFormat format) {
    char* out = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::binary)
        plist_to_bin(root, &out, &length);
    else
        plist_to_xml(root, &out, &length);
    plist_free(root);
    if (!out) throw std::runtime_error("libplist could not write the property list");
    std::string bytes(out, length);
    std::free(out);
    return bytes;
}

} // namespace

std::string makePlist(const std::vector<std::pair<std::string, PlistValue>>& entries, PlistFormat format) {
    plist_t dict = plist_new_dict();
    // The dictionary takes over each node, so freeing the root frees the values too; a repeated
    // key keeps its last value.
    for (const auto& [key, value] : entries) plist_dict_set_item(dict, key.c_str(), node(value));
    return serialise(dict, format);
}

std::string makeArrayPlist(const std::string& value, PlistFormat format) {
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_string(value.c_str()));
    return serialise(array, format);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pibo-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern then
    // holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void writeSuite(const std::string& container, const std::string& group, const std::string& bytes) {
    auto dir = std::filesystem::path(container) / "Library" / "Preferences";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / (group + ".plist"), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since writing to a failed stream leaves it failed.
    if (!out) throw std::runtime_error("could not write the suite");
}

} // namespace testsupport
