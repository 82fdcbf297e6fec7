// The built PiboWidget, run as a user runs it: each iteration is one process. Reports the wall time and
// the process's peak resident set (peak_rss_MB, the largest over the iterations) of
//   render   every family of the sample record at scale 3;
//   gallery  records whose timelines hold about 10, 100 and 300 entries, on one core and on all of
//            them; ms_per_picture shows whether the time grows linearly with the entries.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long kNow = 1'767'225'600;
const fs::path kRoot = fs::path(PIBO_BINARY_DIR) / "bench" / "host";

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// A record filling for `points` × 60 s, with a checkpoint every minute: the timeline holds about
// `points` + 3 entries (the quarter marks), capped at 300.
std::string recordJSON(int points) {
    std::string list;
    for (int i = 0; i < points; ++i) {
        if (i) list += ",";
        std::string n = std::to_string(100 + i);
        list += "{\"t\":" + std::to_string(kNow + 60 * i) + ",\"gold\":\"" + n + "K\",\"exp\":\"" + n +
                "\",\"ruby\":\"" + std::to_string(i % 9) + "\"}";
    }
    return "{\"v\":1,\"state\":\"active\",\"written\":" + std::to_string(kNow - 60) +
           ",\"start\":" + std::to_string(kNow - 60) + ",\"full\":" + std::to_string(kNow + 60 * points) +
           ",\"upgrade_end\":0,\"title\":\"Whispering Forest\",\"remain\":\"Full "
           "in\",\"full_text\":\"Backpack "
           "full!\",\"take\":\"Collect\",\"badge\":\"\",\"points\":[" +
           list + "],\"research_end\":" + std::to_string(kNow + 7200) +
           ",\"research_name\":\"Sharper Pickaxe\"}";
}

// A container holding that record as an XML property list; made once per size.
std::string container(int points) {
    fs::path dir = kRoot / ("container-" + std::to_string(points));
    fs::path suite = dir / "Library" / "Preferences" / (std::string(PIBO_APP_GROUP) + ".plist");
    if (!fs::exists(suite)) {
        fs::create_directories(suite.parent_path());
        std::ofstream(suite)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "<key>pibo_widget_data</key><string>"
            << xmlEscape(recordJSON(points)) << "</string>\n</dict>\n</plist>\n";
    }
    return dir.string();
}

struct Outcome {
    int status = -1;
    long peakKB = 0;
};

// One run of the program; `cores` > 0 pins it to that many cores.
Outcome runProgram(const std::vector<std::string>& args, int cores = 0,
                   const std::string& stdoutPath = "/dev/null") {
    std::vector<char*> argv{const_cast<char*>(PIBO_WIDGET_PROGRAM)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (cores > 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int i = 0; i < cores; ++i)
                CPU_SET(i, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
}

// How many entries the timeline of `dir` holds at the bench's now.
int timelineEntries(const std::string& dir) {
    fs::path out = kRoot / "timeline.json";
    runProgram({"--container", dir, "--now", std::to_string(kNow), "timeline"}, 0, out.string());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return static_cast<int>(std::count(text.begin(), text.end(), '{')) - 1;
}

const char* const kFamilies[] = {"systemSmall", "systemMedium", "accessoryCircular", "accessoryRectangular",
                                 "accessoryInline"};

void BM_Render(benchmark::State& state) {
    const std::string family = kFamilies[state.range(0)];
    const std::string dir = container(100);
    const std::string png = (kRoot / ("render-" + family + ".png")).string();
    long peak = 0;
    for (auto _ : state) {
        Outcome o = runProgram(
            {"--container", dir, "--now", std::to_string(kNow), "render", "--family", family, "--out", png});
        if (o.status != 0) state.SkipWithError("render failed");
        peak = std::max(peak, o.peakKB);
    }
    state.SetLabel(family);
    state.counters["peak_rss_MB"] = double(peak) / 1024;
}
BENCHMARK(BM_Render)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Arguments: checkpoints in the record, cores (0: all the process may use).
void BM_Gallery(benchmark::State& state) {
    const std::string dir = container(static_cast<int>(state.range(0)));
    const int cores = static_cast<int>(state.range(1));
    const int entries = timelineEntries(dir);
    const fs::path out = kRoot / "gallery";
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        Outcome o = runProgram(
            {"--container", dir, "--now", std::to_string(kNow), "gallery", "--out", out.string()}, cores);
        if (o.status != 0) state.SkipWithError("gallery failed");
        peak = std::max(peak, o.peakKB);
    }
    const double pictures = 5.0 * (entries + 1);
    state.counters["entries"] = entries;
    state.counters["pictures"] = pictures;
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["ms_per_picture"] = benchmark::Counter(
        pictures * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Gallery)
    ->ArgsProduct({{7, 97, 297}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
