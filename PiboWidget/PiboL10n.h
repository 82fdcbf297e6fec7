#pragma once
// The widget's own three texts in thirteen languages, chosen from the user's preferred languages.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct PiboL10n {
    struct Texts {
        std::string name;  // display name; also the title of the no-data state
        std::string desc;  // description
        std::string start; // call to action of the no-data state
        friend bool operator==(const Texts&, const Texts&) = default;
    };

    PiboL10n() = delete;

    // The texts in the language chosen now from the preferred languages (computed on every call).
    static Texts current();
    // One of the table's codes, chosen from the user's preferred languages.
    static std::string languageCode();
    // The same choice from an explicit list of tags, most preferred first.
    static std::string languageCode(const std::vector<std::string>& preferredLanguages);
    // The table's row for `code`, or the English texts when it has none.
    static Texts texts(std::string_view code);
    // Built once, on first use, safely when first uses race.
    static const std::unordered_map<std::string, Texts>& table();
};
