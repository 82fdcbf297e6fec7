#pragma once
// Status records as JSON text for tests: a complete record, changed one key at a time.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A JSON object whose values are raw JSON texts, kept in insertion order.
class JsonObject {
public:
    JsonObject() = default;
    JsonObject(std::initializer_list<std::pair<std::string, std::string>> fields) : fields_(fields) {}

    // Replaces the value of `key`, or appends the key.
    JsonObject& set(const std::string& key, std::string raw) {
        for (auto& [k, v] : fields_)
            if (k == key) {
                v = std::move(raw);
                return *this;
            }
        fields_.emplace_back(key, std::move(raw));
        return *this;
    }
    JsonObject& remove(const std::string& key) {
        std::erase_if(fields_, [&](const auto& f) { return f.first == key; });
        return *this;
    }
    JsonObject& reverse() {
        std::reverse(fields_.begin(), fields_.end());
        return *this;
    }
    std::string text() const {
        std::string out = "{";
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i) out += ",";
            out += "\"" + fields_[i].first + "\":" + fields_[i].second;
        }
        return out + "}";
    }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }

inline std::string pointJSON(std::int64_t t, const std::string& gold, const std::string& exp = "1",
                             const std::string& ruby = "0") {
    return JsonObject{{"t", std::to_string(t)}, {"gold", quoted(gold)}, {"exp", quoted(exp)}, {"ruby", quoted(ruby)}}
        .text();
}

// A record that decodes and is accepted: fill period 1000..1010, one checkpoint at 900, no research.
inline JsonObject baseRecord() {
    return JsonObject{
        {"v", "1"},
        {"state", "\"active\""},
        {"written", "990"},
        {"start", "1000"},
        {"full", "1010"},
        {"upgrade_end", "0"},
        {"title", "\"Forest\""},
        {"remain", "\"Full in\""},
        {"full_text", "\"Backpack full!\""},
        {"take", "\"Collect\""},
        {"badge", "\"UPGRADE\""},
        {"points", "[" + pointJSON(900, "1.2K") + "]"},
    };
}

} // namespace testsupport
