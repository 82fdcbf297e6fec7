/*
 * Reads property lists as user defaults and checks that strings come back intact and that unusable
 * input gives no suite. The parameterized tests run the same entries through the binary and the
 * XML format. Input arrives in three ways: as bytes through fromData, as a path through fromFile,
 * or by group name through suite, which needs a container path registered with AppGroup and a file
 * under Library/Preferences in it.
 */
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "PlistFixture.h"

using foundation::AppGroup;
using foundation::UserDefaults;
using namespace testsupport;

namespace {

// The first three entries are strings and must be readable; the other five hold other types and
// must look the same as a missing key.
const std::vector<std::pair<std::string, PlistValue>> kEntries = {
    {"text", std::string("{\"v\":1}")},
    {"empty", std::string()},
    {"unicode", std::string("피보 \xE2\x9C\x93")},
    {"number", std::int64_t{123}},
    {"flag", true},
    {"data", PlistData{"abc"}},
    {"dict", PlistDict{}},
    {"array", PlistArray{}},
};

} // namespace

// Holds no state; the parameter alone selects the format that makePlist writes.
class UserDefaultsFormats : public ::testing::TestWithParam<PlistFormat> {};

TEST_P(UserDefaultsFormats, StringForKeyGivesStringsOnly) {
    auto defaults = UserDefaults::fromData(makePlist(kEntries, GetParam()));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->stringForKey("text"), "{\"v\":1}");
    EXPECT_EQ(defaults->stringForKey("empty"), "");
    EXPECT_EQ(defaults->stringForKey("unicode"), "피보 \xE2\x9C\x93");
    // Numbers and flags are not converted to text, and keys are matched by case, so TEXT does not
    // find text.
    for (const char* key : {"number", "flag", "data", "dict", "array", "missing", "TEXT", ""})
        EXPECT_FALSE(defaults->stringForKey(key)) << key;
    // A six-character key with a zero byte inside. Cut at that zero, as a C string would be, it
    // would wrongly match "text".
    EXPECT_FALSE(defaults->stringForKey(std::string_view("text\0x", 6)));
}

TEST_P(UserDefaultsFormats, SuiteIsReadFromTheGroupContainer) {
    TempDir dir;
    writeSuite(dir.path(), "group.test.read", makePlist(kEntries, GetParam()));
    // The group name leads to the folder only through this registration, so it must come before
    // the call to suite.
    AppGroup::setContainerPath("group.test.read", dir.path());
    auto defaults = UserDefaults::suite("group.test.read");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->stringForKey("text"), "{\"v\":1}");
}

TEST_P(UserDefaultsFormats, EveryTruncationIsNoSuite) {
    std::string bytes = makePlist(kEntries, GetParam());
    // Only trailing whitespace may go.
    std::size_t complete = bytes.find_last_not_of(" \t\r\n") + 1;
    // Runs over the proper prefixes, beginning with empty input. If the list ends in a newline,
    // the prefix without it is still complete and must be read; anything shorter must fail.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(UserDefaults::fromData(std::string_view(bytes.data(), n)).has_value(), n >= complete) << n;
}

TEST_P(UserDefaultsFormats, DamagedBytesNeverCrash) {
    std::string bytes = makePlist(kEntries, GetParam());
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    int readable = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = bytes;
        int flips = 1 + static_cast<int>(rng() % 4);
        // Overwrites one to four positions with random bytes. A position may be hit twice or
        // receive the byte it already had, so a round can even leave the text unchanged.
        for (int i = 0; i < flips; ++i) damaged[rng() % damaged.size()] = static_cast<char>(rng() & 0xff);
        // Damaged input may still be read; the lookups then only have to return, and their results
        // are not checked.
        if (auto defaults = UserDefaults::fromData(damaged)) {
            ++readable;
            (void)defaults->stringForKey("text");
            (void)defaults->stringForKey("unicode");
        }
    }
    // Most flips land in text or padding that the readers tolerate; some must not.
    EXPECT_LT(readable, 3000);
}

// The empty prefix and the name function give test names that end in /binary or /xml.
INSTANTIATE_TEST_SUITE_P(, UserDefaultsFormats, ::testing::Values(PlistFormat::binary, PlistFormat::xml),
                         [](const auto& info) { return info.param == PlistFormat::binary ? "binary" : "xml"; });

TEST(UserDefaults, NoSuiteCases) {
    TempDir dir;
    AppGroup::setContainerPath("group.test.none", dir.path());
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "no file";
    // This name was never given a container path, unlike group.test.none, which has a folder but
    // no file yet.
    EXPECT_FALSE(UserDefaults::suite("group.test.unregistered")) << "no container";
    EXPECT_FALSE(UserDefaults::suite("")) << "empty name";
    EXPECT_FALSE(UserDefaults::suite("../x")) << "name leaves the folder";

    // From here on a file exists under the name, so its content has to cause the refusal.
    writeSuite(dir.path(), "group.test.none", "random bytes, not a property list \x01\x02");
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "random bytes";
    writeSuite(dir.path(), "group.test.none", "");
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "empty file";
    writeSuite(dir.path(), "group.test.none", makeArrayPlist("x", PlistFormat::binary));
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "array at the top";
    writeSuite(dir.path(), "group.test.none", makeArrayPlist("x", PlistFormat::xml));
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "array at the top (XML)";

    // A folder where the file should be.
    std::filesystem::remove(dir.path() + "/Library/Preferences/group.test.none.plist");
    // The file had to be removed first, since a folder cannot be created where a regular file
    // stands.
    std::filesystem::create_directory(dir.path() + "/Library/Preferences/group.test.none.plist");
    EXPECT_FALSE(UserDefaults::suite("group.test.none")) << "a folder";
}

TEST(UserDefaults, FileOverTheCapIsNoSuite) {
    TempDir dir;
    std::string valid = makePlist({{"k", std::string("v")}}, PlistFormat::xml);
    std::string path = dir.path() + "/big.plist";
    {
        // The inner scope closes the stream, so the text is fully written before fromFile opens
        // the path.
        std::ofstream out(path, std::ios::binary);
        out << valid;
    }
    EXPECT_TRUE(UserDefaults::fromFile(path));
    // The same valid text padded with trailing whitespace past the cap.
    std::filesystem::resize_file(path, UserDefaults::maxFileSize + 1);
    // One byte over maxFileSize is the smallest size past the cap.
    EXPECT_FALSE(UserDefaults::fromFile(path));
}
