/*
 * Chooses one of thirteen language codes from the user's ordered tags and looks up the three texts
 * filed under it. Each tag is lower-cased before matching, and the first one that matches settles
 * the code. English is the fallback twice: when no tag matches, and when a code has no row. The
 * codes returned here must be spelled exactly like the table's keys, or a supported language would
 * silently show English.
 */
#include "PiboL10n.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/Locale.h"

namespace {

// Both the "en" row and the fallback for unknown codes, so the two cannot drift apart.
const PiboL10n::Texts kEnglish{"Pibo's Backpack", "See the rewards Pibo gathers while exploring.", "Start Adventure"};

std::unordered_map<std::string, PiboL10n::Texts> buildTable() {
    const std::pair<const char*, PiboL10n::Texts> rows[] = {
        {"ko", {"피보의 배낭", "피보가 탐험하며 모은 보상을 확인해요.", "탐험 시작"}},
        {"en", kEnglish},
        {"ja", {"バックパック", "ピボが探検で集めた報酬を確認できます。", "探検開始"}},
        {"zh-Hans", {"皮波的背包", "查看皮波在探险中收集的奖励。", "探险开始"}},
        {"zh-Hant", {"皮波的背包", "查看皮波在探險中收集的獎勵。", "探險開始"}},
        {"de", {"Pibos Rucksack", "Sieh dir die Belohnungen an, die Pibo beim Erkunden sammelt.", "Abenteuer starten"}},
        {"fr", {"Sac à dos de Pibo", "Consultez les récompenses que Pibo récolte en explorant.", "Commencer l'aventure"}},
        {"es", {"Mochila de Pibo", "Consulta las recompensas que Pibo reúne mientras explora.", "Comenzar aventura"}},
        {"pt", {"Mochila da Pibo", "Veja as recompensas que a Pibo coleta enquanto explora.", "Iniciar Aventura"}},
        {"ru", {"Рюкзак Пибо", "Смотрите награды, которые Пибо собирает во время исследования.", "Начать приключение"}},
        {"th", {"กระเป๋าเป้ของ พิโบ", "ดูรางวัลที่ พิโบ เก็บได้ระหว่างการสำรวจ", "เริ่มผจญภัย"}},
        {"vi", {"Ba lô của Pibo", "Xem phần thưởng Pibo thu thập khi khám phá.", "Bắt đầu Phiêu lưu"}},
        {"id", {"Ransel Pibo", "Lihat hadiah yang dikumpulkan Pibo saat menjelajah.", "Mulai Petualangan"}},
    };
    std::unordered_map<std::string, PiboL10n::Texts> table;
    table.reserve(std::size(rows));
    for (const auto& [code, texts] : rows) {
        // emplace keeps the first row and only reports a duplicate by false; without this stop a
        // second row for a code would vanish unnoticed.
        if (!table.emplace(code, texts).second) {
            std::fprintf(stderr, "PiboL10n: language %s listed twice\n", code);
            std::abort();
        }
    }
    return table;
}

// The default lower-case mapping, as far as it can change the choice: every code and marker compared
// is ASCII, and the only other character whose lower case is plain ASCII is the Kelvin sign (U+212A, "k").
// Other characters stay as they are; none of them can then match.
std::string lowercased(std::string_view tag) {
    std::string out;
    out.reserve(tag.size());
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = tag[i];
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (tag.substr(i, 3) == "\xE2\x84\xAA") {
            out += 'k';
            // With the loop's own ++i this steps over all three bytes of the sign.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

const std::unordered_map<std::string, PiboL10n::Texts>& PiboL10n::table() {
    static const std::unordered_map<std::string, Texts> built = buildTable();
    return built;
}

std::string PiboL10n::languageCode(const std::vector<std::string>& preferredLanguages) {
    for (const std::string& tag : preferredLanguages) {
        std::string t = lowercased(tag);
        // Chinese is settled before the base is cut off, because script or region decides between
        // two rows: "zh-TW" gives "zh-Hant", "zh-CN" gives "zh-Hans".
        if (t.starts_with("zh")) {
            bool traditional = t.find("hant") != std::string::npos || endsWith(t, "-tw") || endsWith(t, "-hk") ||
                               endsWith(t, "-mo");
            return traditional ? "zh-Hant" : "zh-Hans";
        }
        // "pt-BR" becomes "pt"; without a separator the search gives npos and the whole tag stays.
        std::string base = t.substr(0, t.find_first_of("-_"));
        for (const char* code : {"ko", "en", "ja", "de", "fr", "es", "pt", "ru", "th", "vi"})
            if (base == code) return base;
        // "in" is the former code for Indonesian; the table knows only "id".
        if (base == "id" || base == "in") return "id";
    }
    // Reached for an empty list or when no tag matched. Unmatched tags are merely skipped:
    // "it-IT", "fr-FR" gives "fr".
    return "en";
}

std::string PiboL10n::languageCode() { return languageCode(foundation::Locale::preferredLanguages()); }

PiboL10n::Texts PiboL10n::texts(std::string_view code) {
    const auto& rows = table();
    // The match is exact, so a full tag such as "de-DE" finds no row; pass a result of
    // languageCode().
    auto it = rows.find(std::string(code));
    return it == rows.end() ? kEnglish : it->second;
}

PiboL10n::Texts PiboL10n::current() {
    table();
    return texts(languageCode());
}
