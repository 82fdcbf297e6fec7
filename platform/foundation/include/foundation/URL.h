#pragma once
// A URL parsed by the generic syntax of RFC 3986; text that is not a valid URL gives nothing.
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class URL {
public:
    [[nodiscard]] static std::optional<URL> fromString(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    std::string_view scheme() const { return std::string_view(text_).substr(0, schemeLength_); }
    std::string_view host() const { return std::string_view(text_).substr(hostStart_, hostLength_); }
    std::string_view path() const { return std::string_view(text_).substr(pathStart_, pathLength_); }
    // The text after "?" up to "#"; nothing when there is no "?".
    std::optional<std::string_view> query() const;
    // The value of the first `name=value` pair of the query; nothing when absent.
    std::optional<std::string_view> queryItem(std::string_view name) const;

    friend bool operator==(const URL& a, const URL& b) { return a.text_ == b.text_; }

private:
    URL() = default;
    std::string text_;
    std::size_t schemeLength_ = 0, hostStart_ = 0, hostLength_ = 0, pathStart_ = 0, pathLength_ = 0;
    std::size_t queryStart_ = std::string::npos, queryLength_ = 0;
};

} // namespace foundation
