/*
 * Turns POSIX locale names into language tags and works out the ordered list of preferred
 * languages. The environment reader takes a lookup function, so most cases run on a plain map and
 * leave the real process environment alone. An explicit override, held in static state, takes the
 * place of the environment until nullopt removes it.
 */
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <map>

using foundation::Locale;

namespace {

// An absent variable gives nullptr, while one set to nothing gives a pointer to an empty string,
// just as getenv does. The pointers lead into env, which outlives the call.
std::vector<std::string> fromEnvironment(const std::map<std::string, std::string>& env) {
    return Locale::preferredLanguagesFromEnvironment([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

} // namespace

TEST(Locale, TagFromPosixLocaleName) {
    struct Case {
        const char* posix;
        const char* tag;
    };
    // For Chinese the script follows from the region: TW, HK and MO give Hant, while CN, SG and no
    // region give Hans. A script already in the name is kept. Codeset and modifier are cut off, so
    // sr_RS.UTF-8@latin becomes plain sr-RS, and the C and POSIX locales give an empty tag.
    const Case cases[] = {
        {"zh_TW.UTF-8", "zh-Hant-TW"}, {"zh_CN.UTF-8", "zh-Hans-CN"}, {"zh_HK", "zh-Hant-HK"},
        {"zh_MO", "zh-Hant-MO"},       {"zh_SG", "zh-Hans-SG"},       {"zh", "zh-Hans"},
        {"zh_Hant_HK", "zh-Hant-HK"},  {"en_US.UTF-8", "en-US"},      {"de_DE@euro", "de-DE"},
        {"sr_RS.UTF-8@latin", "sr-RS"}, {"ko", "ko"},                 {"pt_BR.ISO-8859-1", "pt-BR"},
        {"C", ""},                     {"POSIX", ""},                 {"C.UTF-8", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Locale::languageTag(c.posix), c.tag) << c.posix;
}

TEST(Locale, PreferredLanguagesFollowGettextPrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> tags;
    };
    // The first non-empty one of LC_ALL, LC_MESSAGES and LANG is the locale, and LANGUAGE entries
    // go ahead of it. In the last case zh_TW::en_US:zh_TW yields zh-Hant-TW and en-US; the gap and
    // the second zh_TW vanish, and LANG adds nothing because en-US is already listed.
    const Case cases[] = {
        {{{"LANG", "zh_TW.UTF-8"}}, {"zh-Hant-TW"}},
        {{{"LANGUAGE", "ko:en"}, {"LANG", "en_US.UTF-8"}}, {"ko", "en", "en-US"}},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, {"fr-FR"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, {"de-DE"}},
        {{{"LANG", "ja_JP.UTF-8"}}, {"ja-JP"}},
        // LANGUAGE counts for nothing under the C locale, and no locale at all is C.
        {{{"LANGUAGE", "ko:en"}, {"LANG", "C"}}, {}},
        {{{"LANGUAGE", "ko:en"}, {"LC_ALL", "POSIX"}, {"LANG", "en_US"}}, {}},
        {{{"LANGUAGE", "ko"}}, {}},
        {{}, {}},
        // Empty items and repeats drop out.
        {{{"LANGUAGE", "zh_TW::en_US:zh_TW"}, {"LANG", "en_US.UTF-8"}}, {"zh-Hant-TW", "en-US"}},
    };
    for (const auto& c : cases) EXPECT_EQ(fromEnvironment(c.env), c.tags);
}

TEST(Locale, OverrideReplacesTheEnvironment) {
    // Override entries come back untouched, even one with spaces that is no language tag.
    Locale::setPreferredLanguages(std::vector<std::string>{"th-TH", " odd tag "});
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"th-TH", " odd tag "}));
    // An empty list is still an override, meaning no languages at all; only nullopt brings the
    // environment back.
    Locale::setPreferredLanguages(std::vector<std::string>{});
    EXPECT_TRUE(Locale::preferredLanguages().empty());
    Locale::setPreferredLanguages(std::nullopt);
    EXPECT_EQ(Locale::preferredLanguages(),
              Locale::preferredLanguagesFromEnvironment([](const char* n) { return std::getenv(n); }));
}
