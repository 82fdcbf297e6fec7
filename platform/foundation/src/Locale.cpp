/*
 * Builds the ordered list of preferred language tags, either from an override or from the POSIX
 * locale variables. The override wins whenever it is set; otherwise the environment is read afresh
 * on each call, so nothing is cached. Each locale name loses its encoding and modifier, gets
 * hyphens for underscores and, if Chinese, a script subtag. The override is the only shared state,
 * and overrideMutex guards it.
 */
#include "foundation/Locale.h"

#include <cstdlib>
#include <mutex>

namespace foundation {
namespace {

std::mutex overrideMutex;
std::optional<std::vector<std::string>> overrideTags;

// Cuts at the first '.' or '@' before comparing, so "C.UTF-8" counts as C, and so does a bare
// ".UTF-8", whose base is empty.
bool isCLocale(std::string_view name) {
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The platform lists Chinese with its script; the region tells which (likely subtags, as ICU has them).
std::string withChineseScript(const std::string& tag) {
    std::size_t dash = tag.find('-');
    if (!equalsIgnoringCase(std::string_view(tag).substr(0, dash), "zh")) return tag;
    std::string_view rest = dash == std::string::npos ? std::string_view() : std::string_view(tag).substr(dash + 1);
    std::string_view second = rest.substr(0, rest.find('-'));
    if (second.size() == 4) return tag; // a script is already there
    // Any other region, or none, gets Hans: zh-TW becomes zh-Hant-TW, zh-SG becomes zh-Hans-SG and
    // plain zh becomes zh-Hans.
    bool traditional = equalsIgnoringCase(second, "TW") || equalsIgnoringCase(second, "HK") ||
                       equalsIgnoringCase(second, "MO");
    std::string out = tag.substr(0, dash == std::string::npos ? tag.size() : dash);
    out += traditional ? "-Hant" : "-Hans";
    if (!rest.empty()) {
        out += '-';
        out += rest;
    }
    return out;
}

} // namespace

std::string Locale::languageTag(std::string_view posixLocale) {
    if (isCLocale(posixLocale)) return {};
    std::string tag(posixLocale.substr(0, posixLocale.find_first_of(".@")));
    for (char& c : tag)
        if (c == '_') c = '-';
    return withChineseScript(tag);
}

std::vector<std::string> Locale::preferredLanguagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (!locale.empty()) break;
    }
    std::vector<std::string> tags;
    // This comes before LANGUAGE is read: under the C locale that list is ignored.
    if (isCLocale(locale)) return tags;
    auto add = [&](std::string_view name) {
        std::string tag = languageTag(name);
        if (tag.empty()) return;
        // A repeated tag keeps its first, more preferred place.
        for (const auto& t : tags)
            if (t == tag) return;
        tags.push_back(std::move(tag));
    };
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        add(list.substr(0, colon));
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    // The locale itself comes last: LANGUAGE=de:en with LANG=de_DE.UTF-8 gives de, en, de-DE.
    add(locale);
    return tags;
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        std::lock_guard lock(overrideMutex);
        if (overrideTags) return *overrideTags;
    }
    return preferredLanguagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

void Locale::setPreferredLanguages(std::optional<std::vector<std::string>> tags) {
    std::lock_guard lock(overrideMutex);
    // nullopt brings the environment back, while an empty vector remains an override and yields no
    // languages.
    overrideTags = std::move(tags);
}

} // namespace foundation
