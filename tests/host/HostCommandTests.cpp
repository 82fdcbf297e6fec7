/*
 * Runs the built program as a child process and compares its exit status, stdout and stderr with
 * expected text. A test fills a temporary container with a suite plist, which storedSuite builds
 * around a record derived from baseRecord, and points the program at it through --container or an
 * environment variable. runProgram forks, redirects both streams into files, waits for the child
 * and returns an Outcome. Passing --now pins the clock, so the printed dates can be written down
 * literally. Successive runs share nothing but what lies in the container.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PlistFixture.h"
#include "RecordJSON.h"

using namespace testsupport;

namespace {

// The exit code, or 128 plus the signal number if a signal ended the program. The two streams are
// kept apart so that a test can demand an empty stderr beside an exact stdout.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a missing file
// and an empty one look the same to the caller.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with `env` and the sanitizers' settings of the test's own environment as its whole
// environment; stdout and stderr go to files, so that neither pipe can fill up.
Outcome runProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    // Has to stay in scope until both files are read back at the end, because the output paths lie
    // inside it.
    TempDir dir;
    std::string outPath = dir.path() + "/out", errPath = dir.path() + "/err";
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) envStrings.push_back(std::string(name) + "=" + value);
    // The first element is also the path execve runs, without a PATH search. The other pointers
    // reach into args, which outlives the call; the casts only satisfy execve's signature.
    std::vector<char*> argv{const_cast<char*>(PIBO_WIDGET_PROGRAM)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // Pointers are taken only once envStrings is complete: a later push_back could move the
    // strings and leave these dangling. execve finds the end of the array by the closing null.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = fork();
    // The argument and environment arrays were built before the fork, so the child has only to
    // redirect its streams and replace itself.
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and stdio buffers inherited
        // from the test process, which exit would run and flush a second time. The parent then
        // sees status 127.
        _exit(127);
    }
    Outcome o;
    int status = 0;
    waitpid(pid, &status, 0);
    // Keeps a crash distinct from the statuses the tests expect: an abort, signal 6, becomes 134.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.out = readFile(outPath);
    o.err = readFile(errPath);
    return o;
}

// The timeline writes whole seconds, so this also matches runs at --now 1000.7, where placeholder
// and snapshot keep the fraction.
const std::string kNoData = "{\"policy\": \"never\", \"entries\": [{\"date\": 1000, \"payload\": false}]}\n";

// The record travels as one plist string, so a test can spoil the JSON inside a sound plist, or
// the plist around sound JSON.
std::string storedSuite(const std::string& record, PlistFormat format) {
    return makePlist({{"pibo_widget_data", record}}, format);
}

} // namespace

TEST(HostCommand, EmptyContainer) {
    TempDir container;
    struct Case {
        const char* command;
        std::string expected;
    };
    const Case cases[] = {
        {"placeholder", "{\"date\": 1000.7, \"payload\": false}\n"},
        {"snapshot", "{\"date\": 1000.7, \"payload\": false}\n"},
        {"timeline", kNoData},
    };
    for (const auto& c : cases) {
        // Global options before and after the command.
        for (bool after : {false, true}) {
            std::vector<std::string> args = {"--container", container.path(), "--now", "1000.7"};
            if (after)
                args.insert(args.begin(), c.command);
            else
                args.push_back(c.command);
            Outcome o = runProgram(args);
            EXPECT_EQ(o.status, 0) << c.command;
            EXPECT_EQ(o.out, c.expected) << c.command;
            EXPECT_EQ(o.err, "") << c.command;
        }
    }
}

class HostWithRecord : public ::testing::TestWithParam<PlistFormat> {};

TEST_P(HostWithRecord, TimelineAndSnapshotOfAStoredRecord) {
    TempDir container;
    // With the base record's fill period 1000 to 1010, this adds an upgrade end at 1004 and moves
    // the only checkpoint to 1001, so that each kind of instant falls on a second of its own.
    std::string record = baseRecord().set("upgrade_end", "1004").set("points", "[" + pointJSON(1001, "a") + "]").text();
    writeSuite(container.path(), PIBO_APP_GROUP, storedSuite(record, GetParam()));

    Outcome o = runProgram({"--container", container.path(), "--now", "999.25", "timeline"});
    EXPECT_EQ(o.status, 0);
    // 999 is now without its fraction, 1001 the checkpoint and 1004 the upgrade end. The quarters
    // of the ten seconds are 1002.5, 1005 and 1007.5, cut to 1002, 1005 and 1007, and 1010 is the
    // full time. The start, 1000, gets no entry.
    EXPECT_EQ(o.out,
              "{\"policy\": \"never\", \"entries\": [{\"date\": 999, \"payload\": true}, {\"date\": 1001, \"payload\": "
              "true}, {\"date\": 1002, \"payload\": true}, {\"date\": 1004, \"payload\": true}, {\"date\": 1005, "
              "\"payload\": true}, {\"date\": 1007, \"payload\": true}, {\"date\": 1010, \"payload\": true}]}\n");
    EXPECT_EQ(o.err, "");

    o = runProgram({"--container", container.path(), "--now", "999.25", "snapshot"});
    EXPECT_EQ(o.out, "{\"date\": 999.25, \"payload\": true}\n");
    o = runProgram({"--container", container.path(), "--now", "999.25", "placeholder"});
    EXPECT_EQ(o.out, "{\"date\": 999.25, \"payload\": false}\n");
    // Past every instant: one entry at now, with the record.
    o = runProgram({"--container", container.path(), "--now", "5000", "timeline"});
    EXPECT_EQ(o.out, "{\"policy\": \"never\", \"entries\": [{\"date\": 5000, \"payload\": true}]}\n");
}

TEST_P(HostWithRecord, ManyInstantsGiveThreeHundredEntries) {
    TempDir container;
    std::string points = "[";
    for (int i = 0; i < 1000; ++i) points += (i ? "," : "") + pointJSON(2000 + i, "g");
    points += "]";
    // The far full time puts the quarters at 25750 and later, behind the checkpoints at 2000 to
    // 2999, so they can't appear among the first three hundred entries.
    std::string record = baseRecord().set("full", "100000").set("points", points).text();
    writeSuite(container.path(), PIBO_APP_GROUP, storedSuite(record, GetParam()));
    Outcome o = runProgram({"--container", container.path(), "--now", "1000", "timeline"});
    EXPECT_EQ(o.status, 0);
    std::size_t entries = 0;
    for (std::size_t at = o.out.find("\"date\""); at != std::string::npos; at = o.out.find("\"date\"", at + 1)) ++entries;
    EXPECT_EQ(entries, 300u);
    // One entry at now and 299 checkpoints from 2000 on make 300, so the last is 2298. The closing
    // brackets in the searched text prove that nothing follows it.
    EXPECT_NE(o.out.find("{\"date\": 2298, \"payload\": true}]}"), std::string::npos);
}

// Runs both tests for each plist format. The lambda turns the parameter into a readable suffix;
// test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, HostWithRecord, ::testing::Values(PlistFormat::binary, PlistFormat::xml),
                         [](const auto& info) { return info.param == PlistFormat::binary ? "binary" : "xml"; });

TEST(HostCommand, EveryFaultOfTheStoredRecordIsTheNoDataTimeline) {
    std::string good = storedSuite(baseRecord().text(), PlistFormat::binary);
    std::string goodXml = storedSuite(baseRecord().text(), PlistFormat::xml);
    struct Case {
        const char* what;
        std::optional<std::string> plist; // nothing: no file
    };
    // The cases move inward: the file, the plist, the type under the key, the JSON text, then the
    // record's fields. Byte strings holding a zero need an explicit length, or the literal would
    // end there. The last case keeps valid JSON integers but puts the full time at 2 to the power
    // 62.
    const Case cases[] = {
        {"no plist", std::nullopt},
        {"truncated binary plist", good.substr(0, good.size() - 10)},
        {"truncated XML plist", goodXml.substr(0, goodXml.size() - 12)},
        {"random bytes", std::string("\x13\x37\x00\xfe random \x01", 12)},
        {"bplist magic then garbage", std::string("bplist00\xff\xff\xff\xff\xff\xff\xff\xff", 16)},
        {"empty file", std::string()},
        {"array at the top", makeArrayPlist(baseRecord().text(), PlistFormat::binary)},
        {"key missing", makePlist({{"pibo_widget_datA", baseRecord().text()}}, PlistFormat::binary)},
        {"key holds a number", makePlist({{"pibo_widget_data", std::int64_t{7}}}, PlistFormat::binary)},
        {"key holds data", makePlist({{"pibo_widget_data", PlistData{baseRecord().text()}}}, PlistFormat::binary)},
        {"key holds a dict", makePlist({{"pibo_widget_data", PlistDict{}}}, PlistFormat::xml)},
        {"key holds a boolean", makePlist({{"pibo_widget_data", true}}, PlistFormat::xml)},
        {"empty string", storedSuite("", PlistFormat::binary)},
        {"not JSON", storedSuite("{oops", PlistFormat::xml)},
        {"JSON but not an object", storedSuite("[1,2,3]", PlistFormat::binary)},
        {"fails decoding", storedSuite(baseRecord().set("start", "\"1000\"").text(), PlistFormat::binary)},
        {"fails acceptance", storedSuite(baseRecord().set("v", "2").text(), PlistFormat::xml)},
        {"outside the data model's limits",
         storedSuite(baseRecord().set("start", "0").set("full", "4611686018427387904").text(), PlistFormat::binary)},
    };
    for (const auto& c : cases) {
        TempDir container;
        // An absent value writes no file at all, whereas the empty string writes a file of zero
        // bytes; both cases are in the table.
        if (c.plist) writeSuite(container.path(), PIBO_APP_GROUP, *c.plist);
        Outcome o = runProgram({"--container", container.path(), "--now", "1000.7", "timeline"});
        EXPECT_EQ(o.status, 0) << c.what;
        EXPECT_EQ(o.out, kNoData) << c.what;
        EXPECT_EQ(o.err, "") << c.what;
        o = runProgram({"--container", container.path(), "--now", "1000.7", "snapshot"});
        EXPECT_EQ(o.out, "{\"date\": 1000.7, \"payload\": false}\n") << c.what;
    }

    // No container at all, and a suite over the size cap.
    Outcome o = runProgram({"--container", "/nonexistent/pibo/container", "--now", "1000.7", "timeline"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, kNoData);
    TempDir container;
    writeSuite(container.path(), PIBO_APP_GROUP, goodXml);
    std::string path = container.path() + "/Library/Preferences/" + PIBO_APP_GROUP + ".plist";
    // Shows that this very file yields its record at its normal size. Without this check the
    // comparison after the resize could pass for an unrelated reason.
    ASSERT_NE(runProgram({"--container", container.path(), "--now", "1000.7", "timeline"}).out, kNoData);
    // Makes the file 67108865 bytes long, one more than 64 MiB.
    std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1); // sparse: whitespace would follow
    EXPECT_EQ(runProgram({"--container", container.path(), "--now", "1000.7", "timeline"}).out, kNoData);
}

TEST(HostCommand, DefaultContainer) {
    TempDir home, fromEnv;
    // The two containers use different plist formats and different places: one is named directly
    // by a variable, the other lies at a fixed path below the home folder.
    writeSuite(fromEnv.path(), PIBO_APP_GROUP, storedSuite(baseRecord().text(), PlistFormat::binary));
    writeSuite(home.path() + "/.local/share/PiboWidget/" + PIBO_APP_GROUP, PIBO_APP_GROUP,
               storedSuite(baseRecord().text(), PlistFormat::xml));
    const std::string withRecord = "{\"date\": 999.5, \"payload\": true}\n";
    const std::string without = "{\"date\": 999.5, \"payload\": false}\n";
    EXPECT_EQ(runProgram({"--now", "999.5", "snapshot"}, {{"PIBO_CONTAINER", fromEnv.path()}}).out, withRecord);
    EXPECT_EQ(runProgram({"--now", "999.5", "snapshot"}, {{"HOME", home.path()}}).out, withRecord);
    EXPECT_EQ(runProgram({"--now", "999.5", "snapshot"}, {{"HOME", "/nonexistent"}}).out, without);
    // With neither variable set the program must still exit normally and report no record, just as
    // with a home folder that does not exist.
    EXPECT_EQ(runProgram({"--now", "999.5", "snapshot"}, {}).out, without);
    // --container wins over both.
    TempDir empty;
    EXPECT_EQ(runProgram({"--container", empty.path(), "--now", "999.5", "snapshot"},
                         {{"PIBO_CONTAINER", fromEnv.path()}, {"HOME", home.path()}})
                  .out,
              without);
}

TEST(HostCommand, UsageErrorsAreOneLineAndStatusTwo) {
    TempDir container;
    struct Case {
        std::vector<std::string> args;
        const char* named; // what the line must name
    };
    // Some numbers fail for different reasons: 1e400 overflows a double, while 1e19 fits a double
    // but exceeds the largest 64-bit integer, about 9.22e18. Hexadecimal, trailing letters and an
    // empty value are refused too.
    const Case cases[] = {
        {{"bogus"}, "bogus"},
        {{}, "command"},
        {{"--bogus", "timeline"}, "--bogus"},
        {{"timeline", "--bogus"}, "--bogus"},
        {{"timeline", "extra"}, "extra"},
        {{"timeline", "--now"}, "--now"},
        {{"--container"}, "--container"},
        {{"--now", "abc", "timeline"}, "--now"},
        {{"--now", "", "timeline"}, "--now"},
        {{"--now", "1000x", "timeline"}, "--now"},
        {{"--now", "nan", "timeline"}, "--now"},
        {{"--now", "inf", "timeline"}, "--now"},
        {{"--now", "-infinity", "timeline"}, "--now"},
        {{"--now", "1e400", "timeline"}, "--now"},
        {{"--now", "1e19", "timeline"}, "--now"},
        {{"--now", "0x10", "timeline"}, "--now"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--container", container.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome o = runProgram(args);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(o.status, 2) << shown;
        EXPECT_EQ(o.out, "") << shown;
        // Counting newlines also proves that the message is terminated: text without a final
        // newline would count as 0.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << shown << ": " << o.err;
        EXPECT_TRUE(o.err.starts_with("PiboWidget: ")) << o.err;
        EXPECT_NE(o.err.find(c.named), std::string::npos) << shown << ": " << o.err;
    }
}

TEST(HostCommand, NowAcceptsSignsFractionsAndExponents) {
    TempDir container;
    struct Case {
        const char* now;
        const char* placeholder;
        const char* timelineDate;
    };
    // The placeholder prints the clock as a number, the timeline its whole seconds cut toward
    // zero: -1000.7 gives -1000, and -0.5 gives 0 without a sign. 1e18 appears as 1e+18 in one and
    // in full digits in the other. The lowest 64-bit integer is still accepted.
    const Case cases[] = {
        {"1000.7", "1000.7", "1000"},   {"-1000.7", "-1000.7", "-1000"}, {"+5", "5", "5"},
        {"1e3", "1000", "1000"},        {"0.1", "0.1", "0"},             {"-0.5", "-0.5", "0"},
        {"1767225600.123", "1767225600.123", "1767225600"},
        {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"}, {"1e18", "1e+18", "1000000000000000000"},
    };
    for (const auto& c : cases) {
        Outcome p = runProgram({"--container", container.path(), "--now", c.now, "placeholder"});
        EXPECT_EQ(p.out, std::string("{\"date\": ") + c.placeholder + ", \"payload\": false}\n") << c.now;
        Outcome t = runProgram({"--container", container.path(), "--now", c.now, "timeline"});
        EXPECT_EQ(t.out, std::string("{\"policy\": \"never\", \"entries\": [{\"date\": ") + c.timelineDate +
                             ", \"payload\": false}]}\n")
            << c.now;
    }
}

TEST(HostCommand, LanguagesAreTakenVerbatim) {
    TempDir container;
    // An empty list, stray blanks and commas, and bytes that are not valid UTF-8 must be accepted
    // as they are, not treated as usage errors.
    for (const char* tags : {"", "en-US,ko", " odd , tags ,", "\xff\xfe"}) {
        Outcome o = runProgram({"--container", container.path(), "--now", "1", "--languages", tags, "snapshot"});
        EXPECT_EQ(o.status, 0) << tags;
        EXPECT_EQ(o.out, "{\"date\": 1, \"payload\": false}\n");
    }
}

TEST(HostCommand, HelpListsTheCommands) {
    // Needs neither a command nor a container, and the help goes to stdout with status 0, unlike
    // the usage errors.
    Outcome o = runProgram({"--help"});
    EXPECT_EQ(o.status, 0);
    for (const char* word : {"placeholder", "snapshot", "timeline", "--container", "--now", "--languages"})
        EXPECT_NE(o.out.find(word), std::string::npos) << word;
}
