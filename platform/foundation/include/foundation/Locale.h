#pragma once
// The user's preferred languages as the phone platform lists them: language[-Script][-REGION] tags, most
// preferred first. Taken from the POSIX environment unless the host sets them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

struct Locale {
    Locale() = delete;

    // The override when one is set, else the tags derived from the environment.
    static std::vector<std::string> preferredLanguages();
    // Replaces the preferred languages for the rest of the process (the host's `--languages`); nothing:
    // back to the environment.
    static void setPreferredLanguages(std::optional<std::vector<std::string>> tags);

    // From LANGUAGE (a colon list, ignored when the locale is C or POSIX), then the first set of LC_ALL,
    // LC_MESSAGES and LANG; no locale set counts as C. C or POSIX gives the empty list.
    static std::vector<std::string> preferredLanguagesFromEnvironment(
        const std::function<const char*(const char*)>& getenv);

    // One POSIX locale name as a tag: codeset and modifier dropped, "_" becomes "-", Chinese gains its
    // script ("zh_TW.UTF-8" gives "zh-Hant-TW"). Empty for C, POSIX and the empty name.
    static std::string languageTag(std::string_view posixLocale);
};

} // namespace foundation
