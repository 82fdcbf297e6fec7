#pragma once
// Property lists written with libplist for tests: suites in binary or XML form, and containers holding them.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace testsupport {

enum class PlistFormat { binary, xml };

struct PlistData {
    std::string bytes;
};
struct PlistDict {}; // an empty dictionary
struct PlistArray {}; // an empty array
using PlistValue = std::variant<std::string, std::int64_t, bool, PlistData, PlistDict, PlistArray>;

// A dictionary of `entries`, serialised.
std::string makePlist(const std::vector<std::pair<std::string, PlistValue>>& entries, PlistFormat format);
// An array at the top, holding `value`.
std::string makeArrayPlist(const std::string& value, PlistFormat format);

// A fresh empty folder under the temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes `bytes` as the suite `<container>/Library/Preferences/<group>.plist`, making the folders.
void writeSuite(const std::string& container, const std::string& group, const std::string& bytes);

} // namespace testsupport
