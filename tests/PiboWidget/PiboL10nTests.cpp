/*
 * Checks how language tags become a language code, how a code selects a row of texts, and how the
 * current texts follow the process's preferred languages. The first tests pass their tags in
 * directly; the one for the current texts changes the shared Locale setting, so it resets that at
 * its end. The last test reads the table from several threads at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PiboL10n.h"
#include "foundation/Locale.h"

TEST(PiboL10n, LanguageChoiceFromOneTag) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // Case is ignored, and a tag must match a whole code up to its separator, so "kor" is not
    // Korean. Chinese is looser and also looks at the rest of the tag: HK outranks Hans in
    // "zh-Hans-HK", while the underscore in "zh_TW" keeps TW from counting as a region.
    const Case cases[] = {
        {"en-US", "en"}, {"EN_gb", "en"}, {"pt-BR", "pt"}, {"es-419", "es"}, {"vi-VN", "vi"}, {"ko", "ko"},
        {"ja-JP", "ja"}, {"de-AT", "de"}, {"fr-CA", "fr"}, {"ru-RU", "ru"}, {"th-TH", "th"},
        {"zh-Hans-CN", "zh-Hans"}, {"zh-Hant-TW", "zh-Hant"}, {"zh-TW", "zh-Hant"}, {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"}, {"zh-Hans-HK", "zh-Hant"}, {"ZH-hANT", "zh-Hant"}, {"zh", "zh-Hans"},
        {"zh-SG", "zh-Hans"}, {"zh_TW", "zh-Hans"}, {"in-ID", "id"}, {"id", "id"}, {"ID_id", "id"},
        {"yue-Hant-HK", "en"}, {"_ko", "en"}, {"-ko", "en"}, {"", "en"}, {"k o", "en"}, {"kor", "en"},
        // The Kelvin sign lower-cases to "k"; other non-ASCII letters never match.
        {"\xE2\x84\xAAo-KR", "ko"}, {"zh-H\xE2\x84\xAA", "zh-Hant"}, {"\xC4\xB0" "d", "en"},
        {"\xff\xfe", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(PiboL10n::languageCode({c.tag}), c.code) << c.tag;
}

TEST(PiboL10n, LanguageChoiceFromSeveralTags) {
    struct Case {
        std::vector<std::string> tags;
        const char* code;
    };
    // The first tag that yields a supported language decides, so "fil-PH" is passed over for
    // "de-DE". "zha" already counts as Chinese, which is why the "en" after it is not reached.
    const Case cases[] = {
        {{"fil-PH", "de-DE"}, "de"},
        {{"fil-PH", "zh-Hant-HK", "ko"}, "zh-Hant"},
        {{"ko-KR", "ja-JP"}, "ko"},
        {{"zha", "en"}, "zh-Hans"},
        {{"xx", "yy", "in"}, "id"},
        {{}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(PiboL10n::languageCode(c.tags), c.code);
}

TEST(PiboL10n, TableHasThirteenRows) {
    const auto& table = PiboL10n::table();
    EXPECT_EQ(table.size(), 13u);
    // Together with the size check this fixes the exact set of codes: thirteen names found among
    // thirteen rows leave no room for another.
    for (const char* code : {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "fr", "es", "pt", "ru", "th", "vi", "id"})
        EXPECT_TRUE(table.count(code)) << code;
    EXPECT_EQ(table.at("en"), (PiboL10n::Texts{"Pibo's Backpack", "See the rewards Pibo gathers while exploring.",
                                               "Start Adventure"}));
    EXPECT_EQ(table.at("zh-Hans").name, table.at("zh-Hant").name);
    EXPECT_NE(table.at("zh-Hans").desc, table.at("zh-Hant").desc);
    EXPECT_EQ(table.at("fr").start, "Commencer l'aventure");
    EXPECT_EQ(table.at("th").name, "กระเป๋าเป้ของ พิโบ");
    // The ideographic full stop takes three bytes in UTF-8, and substr counts bytes, hence the 3.
    EXPECT_EQ(table.at("ja").desc.substr(table.at("ja").desc.size() - 3), "\xE3\x80\x82"); // U+3002
}

TEST(PiboL10n, LookupFallsBackToEnglish) {
    EXPECT_EQ(PiboL10n::texts("xx"), PiboL10n::texts("en"));
    EXPECT_EQ(PiboL10n::texts("zh-hans"), PiboL10n::texts("en")); // exact text only
    EXPECT_EQ(PiboL10n::texts("ko").start, "탐험 시작");
}

TEST(PiboL10n, CurrentFollowsThePreferredLanguagesOnEveryCall) {
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{"de-DE"});
    EXPECT_EQ(PiboL10n::current().name, "Pibos Rucksack");
    // The address is kept to show that a change of language selects another row and does not build
    // another table.
    const auto* table = &PiboL10n::table();
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{"vi-VN"});
    EXPECT_EQ(PiboL10n::languageCode(), "vi");
    EXPECT_EQ(PiboL10n::current().start, "Bắt đầu Phiêu lưu");
    EXPECT_EQ(&PiboL10n::table(), table);
    foundation::Locale::setPreferredLanguages(std::vector<std::string>{});
    EXPECT_EQ(PiboL10n::current().name, "Pibo's Backpack");
    // The setting outlives the test body, so nullopt replaces the empty list before other tests
    // run.
    foundation::Locale::setPreferredLanguages(std::nullopt);
}

TEST(PiboL10n, FirstUsesMayRace) {
    std::vector<std::thread> threads;
    std::vector<const void*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Each thread writes only its own element of a vector sized beforehand, so the writes
            // need no lock; the joins below come before the reads.
            seen[i] = &PiboL10n::table();
            (void)PiboL10n::texts("ko");
        });
    for (auto& t : threads) t.join();
    for (const void* p : seen) EXPECT_EQ(p, seen[0]);
}
