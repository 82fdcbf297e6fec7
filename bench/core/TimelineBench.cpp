// The timeline's cost beside a bare read of the same suite (plist read + simdjson parse), for a small and
// a large record, and for research ends near and very far ahead.
//
// The containers are left in <build>/bench/core/fixtures/{small,large,...} for measuring the program itself:
//   /usr/bin/time -v <build>/PiboWidget/PiboWidget --container <build>/bench/core/fixtures/large
//       --now 1767225600 timeline
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PiboProvider.h"
#include "foundation/JSON.h"

namespace {

constexpr Instant kNow = 1'767'225'600;
const std::string kFixtures = std::string(PIBO_BINARY_DIR) + "/bench/core/fixtures";

// Builds the checkpoint array. The first point lies an hour before kNow and the others follow at
// the given spacing. With 12 points 7 s apart the last is at kNow - 3523, so all are past; with
// 10000 it is at kNow + 66393, so most are still ahead. Padding adds 22 blanks to each gold text,
// which makes the record larger without adding points.
std::string pointsJSON(int count, bool padded, Instant spacing = 7) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        std::string n = std::to_string(1000 + i);
        std::string pad = padded ? std::string(22, ' ') : "";
        out += "{\"t\":" + std::to_string(kNow - 3600 + i * spacing) + ",\"gold\":\"" + n + "." + n + "K gold" + pad +
               "\",\"exp\":\"" + n + " exp\",\"ruby\":\"" + std::to_string(i % 97) + " rubies\"}";
    }
    return out + "]";
}

// Every time is relative to kNow, so the record is active at the bench's now: started two hours
// ago, full in three. The next research ends two days (172800 s) after the current one. An
// unpadded record carries a 640-character note instead, and a padded one an empty note.
std::string recordJSON(int points, bool padded, Instant researchAhead, Instant spacing = 7) {
    return "{\"v\":1,\"state\":\"active\",\"written\":" + std::to_string(kNow - 60) +
           ",\"start\":" + std::to_string(kNow - 7200) + ",\"full\":" + std::to_string(kNow + 10800) +
           ",\"upgrade_end\":" + std::to_string(kNow + 5400) +
           ",\"title\":\"Whispering Forest\",\"remain\":\"Full in\",\"full_text\":\"Backpack full!\","
           "\"take\":\"Collect\",\"badge\":\"UPGRADE\",\"points\":" +
           pointsJSON(points, padded, spacing) + ",\"research_end\":" + std::to_string(kNow + researchAhead) +
           ",\"research_name\":\"Sharper Pickaxe\",\"research_done\":\"Research complete\","
           "\"research_day\":\"{0}d {1}h\",\"research_next_end\":" + std::to_string(kNow + researchAhead + 172800) +
           ",\"research_next_name\":\"Bigger Backpack\",\"note\":\"" + std::string(padded ? 0 : 640, 'x') + "\"}";
}

// Writes the record as a binary suite in its own container; gives the container.
std::string writeContainer(const std::string& name, const std::string& record) {
    std::string container = kFixtures + "/" + name;
    std::filesystem::create_directories(container + "/Library/Preferences");
    plist_t dict = plist_new_dict();
    // The dictionary takes ownership of the string node, so the one plist_free below releases
    // both.
    plist_dict_set_item(dict, std::string(PiboProvider::defaultsKey).c_str(), plist_new_string(record.c_str()));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    plist_free(dict);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the buffer is freed and before anything reads the container.
    std::ofstream(container + "/Library/Preferences/" + std::string(PiboProvider::appGroupIdentifier()) + ".plist",
                  std::ios::binary)
        .write(bytes, length);
    std::free(bytes);
    return container;
}

// Sets where the app group's suite is looked up for the whole process, not for one provider. Each
// benchmark therefore calls it before its first read, or it would measure the container of the
// benchmark that ran before.
void useContainer(const std::string& container) {
    foundation::AppGroup::setContainerPath(std::string(PiboProvider::appGroupIdentifier()), container);
}

// The size is that of the JSON text, not of the binary property list around it.
struct Fixture {
    std::string container;
    std::size_t recordBytes;
};

// The first call writes all the containers, whichever name is asked for, and later calls only look
// one up. Callers fetch their fixture before the timed loop so that this work is not measured. The
// map is static and const, so the returned reference stays valid; an unknown name makes at()
// throw.
const Fixture& fixture(const std::string& name) {
    static const std::map<std::string, Fixture> all = [] {
        std::map<std::string, Fixture> m;
        auto add = [&](const std::string& n, const std::string& record) {
            m[n] = Fixture{writeContainer(n, record), record.size()};
        };
        // Research ends 3 days and 5 hours ahead, 277200 s, for both the small and the large
        // record, so those two differ in size and checkpoints but not in horizon.
        add("small", recordJSON(12, false, 3 * 86400 + 5 * 3600));
        add("large", recordJSON(10000, true, 3 * 86400 + 5 * 3600));
        add("research-1h", recordJSON(12, false, 3600));
        add("research-10y", recordJSON(12, false, Instant{315'576'000}));
        // The shift is done in Instant because 1 << 40 does not fit a 32-bit int. The result is
        // 1099511627776 s, over 34,000 years ahead.
        add("research-2^40s", recordJSON(12, false, Instant{1} << 40));
        // Checkpoints every half hour for eight days: every timeline holds 300 entries, whatever the horizon.
        add("busy-research-1h", recordJSON(400, false, 3600, 1800));
        add("busy-research-10y", recordJSON(400, false, Instant{315'576'000}, 1800));
        add("busy-research-2^40s", recordJSON(400, false, Instant{1} << 40, 1800));
        return m;
    }();
    return all.at(name);
}

// Kept out of line so that an instruction counter can be pointed at one call:
//   valgrind --tool=callgrind --toggle-collect='*bareReadOnce*' bench_timeline --benchmark_filter=...
[[gnu::noinline]] bool bareReadOnce(simdjson::dom::parser& parser) {
    auto suite = foundation::UserDefaults::suite(PiboProvider::appGroupIdentifier());
    auto text = suite->stringForKey(PiboProvider::defaultsKey);
    simdjson::dom::element root;
    // The root element points into the parser's own memory, so it is valid only until the next
    // parse with the same parser. Both the suite and the text are dereferenced unchecked:
    // useContainer() must have selected a container that holds the key.
    bool ok = parser.parse(text->data(), text->size()).get(root) == simdjson::SUCCESS;
    benchmark::DoNotOptimize(root);
    return ok;
}

void bareRead(benchmark::State& state, const std::string& name) {
    const Fixture& f = fixture(name);
    useContainer(f.container);
    // One parser serves all iterations, so its buffers can be reused and the baseline is not
    // charged for allocating them each time.
    simdjson::dom::parser parser;
    for (auto _ : state)
        if (!bareReadOnce(parser)) state.SkipWithError("parse");
    state.counters["record_bytes"] = static_cast<double>(f.recordBytes);
}

void timeline(benchmark::State& state, const std::string& name) {
    const Fixture& f = fixture(name);
    useContainer(f.container);
    // The clock stands still half a second past kNow, so every iteration plans from the same
    // moment, and one that is not a whole second.
    foundation::FixedClock clock(foundation::Date(static_cast<double>(kNow) + 0.5));
    PiboProvider provider(clock);
    std::size_t entries = 0;
    for (auto _ : state) {
        provider.getTimeline({}, [&](widgetkit::Timeline<PiboEntry> t) {
            entries = t.entries.size();
            benchmark::DoNotOptimize(t);
        });
    }
    // A single entry or none is treated as a refused record. Without this check the benchmark
    // would report a fast time for a timeline that was never planned.
    if (entries < 2) state.SkipWithError("the record was not accepted");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["record_bytes"] = static_cast<double>(f.recordBytes);
}

// Times the choice of instants alone. The record is loaded once before the loop, so reading and
// parsing stay out of the figure, and the gap between the 1h and 2^40s variants shows what the
// horizon costs.
void plan(benchmark::State& state, const std::string& name) {
    const Fixture& f = fixture(name);
    useContainer(f.container);
    foundation::FixedClock clock(foundation::Date(static_cast<double>(kNow)));
    auto record = PiboProvider(clock).loadPayload(kNow);
    for (auto _ : state) benchmark::DoNotOptimize(PiboProvider::timelineInstants(*record, kNow));
}

} // namespace

// The second macro argument becomes part of the benchmark's name and has to be an identifier-like
// token, hence research_2pow40s below; the string is the key that fixture() looks up and must
// match it exactly.
BENCHMARK_CAPTURE(bareRead, small, std::string("small"));
BENCHMARK_CAPTURE(timeline, small, std::string("small"));
BENCHMARK_CAPTURE(bareRead, large, std::string("large"));
BENCHMARK_CAPTURE(timeline, large, std::string("large"));
BENCHMARK_CAPTURE(timeline, research_1h, std::string("research-1h"));
BENCHMARK_CAPTURE(timeline, research_10y, std::string("research-10y"));
BENCHMARK_CAPTURE(timeline, research_2pow40s, std::string("research-2^40s"));
BENCHMARK_CAPTURE(timeline, busy_research_1h, std::string("busy-research-1h"));
BENCHMARK_CAPTURE(timeline, busy_research_10y, std::string("busy-research-10y"));
BENCHMARK_CAPTURE(timeline, busy_research_2pow40s, std::string("busy-research-2^40s"));
BENCHMARK_CAPTURE(plan, research_1h, std::string("research-1h"));
BENCHMARK_CAPTURE(plan, research_10y, std::string("research-10y"));
BENCHMARK_CAPTURE(plan, research_2pow40s, std::string("research-2^40s"));
BENCHMARK_CAPTURE(plan, busy_research_1h, std::string("busy-research-1h"));
BENCHMARK_CAPTURE(plan, busy_research_10y, std::string("busy-research-10y"));
BENCHMARK_CAPTURE(plan, busy_research_2pow40s, std::string("busy-research-2^40s"));

int main(int argc, char** argv) {
    // The parser's speed depends on the implementation chosen for the CPU, so its name is printed
    // with the results. It is added before the run because the context is reported first.
    benchmark::AddCustomContext("simdjson_implementation", simdjson::get_active_implementation()->name());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
