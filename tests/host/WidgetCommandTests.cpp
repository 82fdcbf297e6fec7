// End-to-end: describe, render, tap and gallery of the built PiboWidget on containers written here.
#include <cairo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "PlistFixture.h"
#include "RecordJSON.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The status is the exit code, or 128 plus the signal number if the program was killed, so a crash
// can't pass for one of the expected codes 0, 1 and 2.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Returns an empty string if the file can't be opened, so a test that needs the file has to check
// for content before it looks inside.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program with no language set (English) and only the sanitizers' settings of the test's own
// environment; output to files.
Result run(const std::vector<std::string>& args) {
    // Holds the two output files and has to outlive the reads in the return statement.
    TempDir dir;
    const std::string outPath = dir.path() + "/out", errPath = dir.path() + "/err";
    std::vector<char*> argv{const_cast<char*>(PIBO_WIDGET_PROGRAM)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> kept;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) kept.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    // Taken in a second loop because adding to the vector may move its strings, and pointers
    // collected earlier would then dangle.
    for (std::string& e : kept)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        execve(argv[0], argv.data(), envp.data());
        // Runs only if the program could not be started. Leaving through _exit keeps the child
        // from running the test framework's exit handlers or flushing its copied buffers.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The child has been waited for by now, so both files are complete when they are read.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), slurp(outPath), slurp(errPath)};
}

// Counts newline characters, so a last line without one is not counted. A result of 1 for an error
// message therefore also means that it ends properly.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A container whose record fills from 1000 to 1010, with a research under way until 5000.
class Container {
  public:
    // Without a record the folder stays empty and no suite is written, which the program has to
    // treat as having no data.
    explicit Container(bool withRecord = true, PlistFormat format = PlistFormat::binary) {
        if (!withRecord) return;
        std::string record =
            baseRecord()
                .set("research_end", "5000")
                .set("research_name", quoted("Lantern oil"))
                .set("points", "[" + pointJSON(900, "1.2K") + "," + pointJSON(1005, "2.4K") + "]")
                .text();
        // The checkpoint at 900 lies before the fill period and the one at 1005 inside it. The
        // research end, 5000, is well after the full time, so the research row is present at the
        // times these tests draw.
        writeSuite(dir_.path(), PIBO_APP_GROUP, makePlist({{"pibo_widget_data", record}}, format));
    }
    // The global options, then `args`.
    std::vector<std::string> args(std::vector<std::string> args, const std::string& now = "1000") const {
        // The vector is the caller's copy, so inserting in front changes nothing outside. The
        // default clock, 1000, is the moment the fill period starts.
        args.insert(args.begin(), {"--container", dir_.path(), "--now", now});
        return args;
    }
    const std::string& path() const { return dir_.path(); }

  private:
    TempDir dir_;
};

// Lets unique_ptr release a cairo surface, including one in an error state, on every way out of a
// test.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo reports a failed load through a surface in an error state, not through a null pointer. The
// status check turns that into null, so that callers can simply test the pointer.
Surface readPNG(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

struct Pixel {
    int r, g, b, a; // straight (not premultiplied) 0…255
};
// Cairo keeps a pixel as one 32-bit number in the machine's byte order with alpha on top, so
// shifting the whole number works on either byte order. Rows are found by the stride, which may
// exceed four bytes times the width. The point must lie inside the picture.
Pixel pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    int a = int(v >> 24), r = int((v >> 16) & 255), g = int((v >> 8) & 255), b = int(v & 255);
    // Undoes the premultiplication: red 64 at alpha 128 becomes 64 × 255 / 128 = 127. Alpha 0 is
    // left out because it would divide by zero, and 255 because nothing changes.
    if (a > 0 && a < 255) {
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
    }
    return {r, g, b, a};
}

// An opaque sRGB colour given by its components 0…1, within a step of rounding.
void expectColor(const Pixel& p, double r, double g, double b, const std::string& where) {
    // Alpha must match exactly. For a component the tolerance of 1.5 lets the renderer round
    // either way: 0.08 is 20.4, so 19, 20 and 21 pass.
    EXPECT_EQ(p.a, 255) << where;
    EXPECT_NEAR(p.r, r * 255, 1.5) << where;
    EXPECT_NEAR(p.g, g * 255, 1.5) << where;
    EXPECT_NEAR(p.b, b * 255, 1.5) << where;
}

// These texts are compared as whole output, as is the order of the families below; a change of
// wording in the program has to be repeated here.
const std::string kEnglishName = "Pibo's Backpack";
const std::string kEnglishDescription = "See the rewards Pibo gathers while exploring.";
const std::string kFamilies = "[\"systemSmall\", \"systemMedium\", \"accessoryCircular\", "
                              "\"accessoryRectangular\", \"accessoryInline\"]";

std::string describeJSON(const std::string& name, const std::string& description) {
    return "{\"kind\": \"PiboBackpackWidget\", \"displayName\": \"" + name + "\", \"description\": \"" +
           description + "\", \"families\": " + kFamilies + ", \"contentMarginsDisabled\": true}\n";
}

} // namespace

TEST(WidgetDescribe, LanguagesChooseTheTexts) {
    // The texts depend on the languages alone, so an empty container is enough.
    Container container(false);
    struct Case {
        std::vector<std::string> languages; // empty: the option is not given
        std::string name, description;
    };
    const std::string ko = "피보의 배낭", koDescription = "피보가 탐험하며 모은 보상을 확인해요.";
    // The tags are tried in order and unknown ones are skipped: xx-YY,ko-KR,en gives Korean
    // although English is also listed. The region is ignored, so ko-KR finds ko. If nothing
    // matches, or the list is empty, English is used.
    const Case cases[] = {
        {{"--languages", "ko-KR"}, ko, koDescription},
        {{"--languages", ""}, kEnglishName, kEnglishDescription},
        {{"--languages", "xx-YY,tlh"}, kEnglishName, kEnglishDescription},
        {{"--languages", "xx-YY,ko-KR,en"}, ko, koDescription},
        {{}, kEnglishName, kEnglishDescription}, // the test's environment sets no language
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.languages;
        args.push_back("describe");
        Result r = run(container.args(args));
        EXPECT_EQ(r.status, 0);
        // The first element is the option's name, so the second holds the tags to show on failure;
        // the case without the option has no elements to index.
        EXPECT_EQ(r.out, describeJSON(c.name, c.description)) << (c.languages.empty() ? "-" : c.languages[1]);
        EXPECT_EQ(r.err, "");
    }
}

// The point of each family's widget where a tap lands, and the link it opens; on the default screen.
TEST(WidgetTap, EveryFamilyOpensTheIdleRewardLinkAndTheResearchRowItsOwn) {
    // The clock below is 1000.9, so both links also check that the instant is cut to whole seconds
    // and not rounded to 1001.
    const std::string idle = "\"pibowidget://open?to=idle_reward&n=1000\"\n";
    const std::string guild = "\"pibowidget://open?to=guild_research&n=1000\"\n";
    struct Case {
        const char* family;
        const char* x;
        const char* y;
        bool withRecord;
        // A reference to one of the two links above, which live as long as the table does.
        const std::string& expected;
    };
    // On the default screen the small widget is 158 × 158 points and the medium one 338 × 158. The
    // research row starts at 134, and its upper edge belongs to it: 133.9 still opens the idle
    // reward. The accessory points are mostly the centres of 72 × 72, 160 × 72 and 234 × 26.
    const Case cases[] = {
        {"systemSmall", "79", "79", true, idle},          {"systemSmall", "1", "157", false, idle},
        {"systemMedium", "60", "60", true, idle},        // the picture
        {"systemMedium", "250", "30", true, idle},       // the right column
        {"systemMedium", "0", "133.9", true, idle},      // just above the research row
        {"systemMedium", "5", "134", true, guild},       // the row's first line of points
        {"systemMedium", "200", "146", true, guild},     // inside the research row
        {"systemMedium", "337.5", "157.5", true, guild}, // its last corner
        {"systemMedium", "200", "146", false, idle},     // the placeholder has no row
        {"accessoryCircular", "36", "36", true, idle},    {"accessoryCircular", "36", "36", false, idle},
        {"accessoryRectangular", "80", "36", true, idle}, {"accessoryRectangular", "80", "36", false, idle},
        {"accessoryInline", "117", "13", true, idle},     {"accessoryInline", "0", "0", false, idle},
    };
    Container withRecord(true), without(false);
    for (const Case& c : cases) {
        const Container& container = c.withRecord ? withRecord : without;
        Result r = run(container.args({"tap", "--family", c.family, "--x", c.x, "--y", c.y}, "1000.9"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.expected) << c.family << " at " << c.x << ", " << c.y
                                     << (c.withRecord ? "" : " without a record");
    }
}

TEST(WidgetTap, EntriesCarryTheirOwnInstant) {
    Container container;
    // Entry 1 of the timeline at now 1000 is the next instant the picture changes: 1002, the first quarter.
    Result timeline = run(container.args({"timeline"}));
    // Stops here if the timeline lacks this instant, since the links expected below are built on
    // it. A quarter of the ten seconds is 1002.5, cut to 1002.
    ASSERT_NE(timeline.out.find("{\"date\": 1002,"), std::string::npos) << timeline.out;
    Result r =
        run(container.args({"tap", "--family", "systemSmall", "--entry", "1", "--x", "10", "--y", "10"}));
    EXPECT_EQ(r.out, "\"pibowidget://open?to=idle_reward&n=1002\"\n");
    // The row's link has to take its number from the chosen entry as well, not from the clock,
    // which is still 1000.
    r = run(container.args({"tap", "--family", "systemMedium", "--entry", "1", "--x", "200", "--y", "146"}));
    EXPECT_EQ(r.out, "\"pibowidget://open?to=guild_research&n=1002\"\n");
    // Placeholder and snapshot: the clock itself, truncated toward zero.
    r = run(container.args({"tap", "--family", "systemSmall", "--placeholder", "--x", "10", "--y", "10"},
                           "-1.5"));
    EXPECT_EQ(r.out, "\"pibowidget://open?to=idle_reward&n=-1\"\n");
    r = run(
        container.args({"tap", "--family", "systemSmall", "--snapshot", "--x", "10", "--y", "10"}, "-0.5"));
    // The cut toward zero gives 0 here, where rounding down would give -1, and the link must not
    // show a minus sign.
    EXPECT_EQ(r.out, "\"pibowidget://open?to=idle_reward&n=0\"\n");
}

TEST(WidgetRender, TreeDumpOfTheMediumWidget) {
    Container container;
    TempDir out;
    const std::string png = out.path() + "/medium.png", tree = out.path() + "/medium.json";
    Result r = run(container.args({"render", "--family", "systemMedium", "--out", png, "--tree", tree}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string json = slurp(tree);
    // A tree that was never written reads as empty text, so this fails clearly before the searches
    // below.
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(
        json.rfind("{\"family\":\"systemMedium\",\"size\":[338,158],"
                   "\"url\":\"pibowidget://open?to=idle_reward&n=1000\",\"background\":{\"type\":\"Color\"",
                   0),
        0u)
        << json.substr(0, 200);
    EXPECT_EQ(json.back(), '\n');
    // The parts cover the research link, texts from the record and the countdown: 1010 minus 1000
    // leaves 0:10. The colour 1a2124 is 26, 33, 36, the container background that the pixel test
    // looks for as well.
    for (const char* part :
         {"\"type\":\"Link\"", "\"url\":\"pibowidget://open?to=guild_research&n=1000\"",
          "\"text\":\"Lantern oil\"", "\"text\":\"Forest\"", "\"text\":\"0:10\"", "\"color\":\"#1a2124ff\""})
        EXPECT_NE(json.find(part), std::string::npos) << part;

    // The render clock moves the countdown without changing the entry.
    r = run(container.args(
        {"render", "--family", "systemMedium", "--clock", "1004.5", "--out", png, "--tree", tree}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string later = slurp(tree);
    // At 1004.5 there are 5.5 seconds left, and the countdown rounds up to 0:06.
    EXPECT_NE(later.find("\"text\":\"0:06\""), std::string::npos);
    EXPECT_EQ(later.find("\"text\":\"0:10\""), std::string::npos);
    // The link still carries 1000: it follows the entry, while only the countdown follows the
    // render clock.
    EXPECT_NE(later.find("\"url\":\"pibowidget://open?to=idle_reward&n=1000\""), std::string::npos);
}

TEST(WidgetRender, PictureSizesFollowScreenSizeAndScale) {
    Container container;
    TempDir out;
    struct Case {
        std::vector<std::string> options;
        int width, height;
    };
    // The default scale is 3, so 158 points make 474 pixels. On the 430x932 screen the small
    // widget is 170 points wide and the inline one 257, hence 771. A size that does not come out
    // whole is rounded up: 10.2 points at scale 1 need 11 pixels.
    const Case cases[] = {
        {{"--family", "systemSmall"}, 474, 474},
        {{"--family", "systemMedium"}, 1014, 474},
        {{"--family", "accessoryCircular"}, 216, 216},
        {{"--family", "accessoryRectangular"}, 480, 216},
        {{"--family", "accessoryInline"}, 702, 78},
        {{"--family", "systemMedium", "--scale", "2"}, 676, 316},
        {{"--family", "systemSmall", "--screen", "430x932", "--scale", "1"}, 170, 170},
        {{"--family", "accessoryInline", "--screen", "430x932"}, 771, 78},
        {{"--family", "systemSmall", "--size", "100x50", "--scale", "2.5"}, 250, 125},
        {{"--family", "systemSmall", "--size", "10.2x10", "--scale", "1"}, 11, 10},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", "--out", out.path() + "/p.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Result r = run(container.args(args));
        // The cases share one file name. Stopping at a failed run keeps the picture of the
        // previous case from being measured instead.
        ASSERT_EQ(r.status, 0) << r.err;
        Surface s = readPNG(out.path() + "/p.png");
        ASSERT_TRUE(s);
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), c.width) << c.options[1];
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), c.height) << c.options[1];
    }
}

TEST(WidgetRender, PixelsOfTheMediumWidget) {
    Container container;
    TempDir out;
    const std::string png = out.path() + "/m.png";
    Result r = run(container.args({"render", "--family", "systemMedium", "--out", png}));
    ASSERT_EQ(r.status, 0) << r.err;
    Surface s = readPNG(png);
    ASSERT_TRUE(s);
    // The research row's bar between its texts, and the container background below the right column.
    expectColor(pixel(s.get(), 200 * 3, 146 * 3), 0.08, 0.10, 0.11, "research row");
    // This point lies above the research row, which starts at 134, so only the container
    // background shows there.
    expectColor(pixel(s.get(), 320 * 3, 125 * 3), 0.10, 0.13, 0.14, "container background");

    // Accented: the container background gives way to the tint.
    r = run(container.args({"render", "--family", "systemMedium", "--mode", "accented", "--out", png}));
    ASSERT_EQ(r.status, 0) << r.err;
    s = readPNG(png);
    Pixel accented = pixel(s.get(), 320 * 3, 125 * 3);
    // The default background, 0.10, 0.13, 0.14, is 26, 33, 36 in steps of 255. The test only asks
    // that at least one component has moved away from it, without fixing the colour that replaces
    // it.
    EXPECT_FALSE(std::abs(accented.r - 26) <= 1 && std::abs(accented.g - 33) <= 1 &&
                 std::abs(accented.b - 36) <= 1);
}

TEST(WidgetRender, LockScreenDrawsVibrantByDefault) {
    for (bool withRecord : {true, false}) {
        Container container(withRecord);
        TempDir out;
        const std::string png = out.path() + "/r.png";
        Result r = run(container.args({"render", "--family", "accessoryRectangular", "--out", png}));
        ASSERT_EQ(r.status, 0) << r.err;
        Surface s = readPNG(png);
        ASSERT_TRUE(s);
        int inked = 0, coloured = 0;
        for (int y = 0; y < cairo_image_surface_get_height(s.get()); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(s.get()); ++x) {
                // Fully transparent pixels are skipped, as their colour components carry no
                // meaning. In the others, grey means that neighbouring components differ by at
                // most 2, which leaves room for the rounding when alpha is divided out.
                Pixel p = pixel(s.get(), x, y);
                if (p.a == 0) continue;
                ++inked;
                if (std::abs(p.r - p.g) > 2 || std::abs(p.g - p.b) > 2) ++coloured;
            }
        // Without this lower bound an entirely empty picture would pass the colour check.
        EXPECT_GT(inked, 100) << withRecord;
        EXPECT_EQ(coloured, 0) << withRecord;
        // The clear background leaves the corner empty.
        EXPECT_EQ(pixel(s.get(), 0, 0).a, 0);
    }
}

TEST(WidgetRender, SVGByTheFilesExtension) {
    Container container;
    TempDir out;
    // The upper-case extension shows that the choice of format ignores case.
    const std::string svg = out.path() + "/small.SVG";
    Result r = run(container.args({"render", "--family", "systemSmall", "--out", svg}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = slurp(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The closing quote is left out so that a unit or decimals after the number do not matter. 474
    // is 158 points at scale 3.
    EXPECT_NE(text.find("width=\"474"), std::string::npos);
}

TEST(WidgetRender, MissingOrBadRecordDrawsTheNoDataState) {
    TempDir container;
    // The plist itself is sound, but the JSON inside breaks off before its closing brace, so the
    // fault appears only when the record is decoded.
    writeSuite(container.path(), PIBO_APP_GROUP,
               makePlist({{"pibo_widget_data", std::string("{\"v\": 2")}}, PlistFormat::xml));
    TempDir out;
    for (const char* family :
         {"systemSmall", "systemMedium", "accessoryCircular", "accessoryRectangular", "accessoryInline"}) {
        Result r = run({"--container", container.path(), "--now", "1000", "render", "--family", family,
                        "--out", out.path() + "/" + family + ".png", "--tree", out.path() + "/t.json"});
        EXPECT_EQ(r.status, 0) << family << r.err;
        EXPECT_TRUE(readPNG(out.path() + "/" + family + ".png")) << family;
        // The tree file is the same for each family and is replaced by each run. Even without data
        // the widget keeps its idle reward link with the current instant.
        EXPECT_NE(slurp(out.path() + "/t.json").find("idle_reward&n=1000"), std::string::npos) << family;
    }
}

TEST(WidgetRender, UnwritableFilesLeaveNothingBehind) {
    Container container;
    TempDir out;
    const std::string dir = out.path();
    // A file can't replace a folder of the same name, so the final step of writing fails even
    // though the parent folder is writable.
    fs::create_directory(dir + "/taken.png"); // a folder where the picture should go
    fs::create_directory(dir + "/taken.json");
    std::ofstream(dir + "/plain") << "x";
    // The three pictures fail because the target is a folder, the parent is missing, or the parent
    // is a plain file. In the last two cases the picture succeeds and only the tree fails.
    const std::vector<std::string> cases[] = {
        {"--out", dir + "/taken.png"},
        {"--out", dir + "/missing/x.png"},
        {"--out", dir + "/plain/x.svg"},
        {"--out", dir + "/ok.png", "--tree", dir + "/taken.json"},
        {"--out", dir + "/ok.png", "--tree", dir + "/missing/t.json"},
    };
    for (const std::vector<std::string>& c : cases) {
        std::vector<std::string> args{"render", "--family", "systemSmall"};
        args.insert(args.end(), c.begin(), c.end());
        Result r = run(container.args(args));
        // A failed write is status 1, apart from status 2 for a wrong command line.
        EXPECT_EQ(r.status, 1) << c.back();
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("PiboWidget: ", 0), 0u) << r.err;
    }
    // What the test made, and the pictures whose tree could not be written: no temporary file.
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        left.push_back(e.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    // ok.png stays, because its picture was complete before the tree failed.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ok.png", "plain", "taken.json", "taken.png"}));
}

TEST(WidgetCommands, UsageErrors) {
    Container container;
    TempDir out;
    const std::string png = out.path() + "/x.png";
    struct Case {
        std::vector<std::string> args;
        const char* names; // a part of the one line that names the fault
    };
    // A family that is unknown and one that the widget does not support get different messages.
    // Scale 1000 would make 158 points into 158000 pixels, above the limit of 32767. In tap the
    // right edge is already outside: x may be 0 but not 158. Options that contradict each other,
    // and options the command does not take, are errors too.
    const Case cases[] = {
        {{"render", "--family", "systemHuge", "--out", png}, "unknown family 'systemHuge'"},
        {{"render", "--family", "systemLarge", "--out", png}, "does not support systemLarge"},
        {{"render", "--out", png}, "--family"},
        {{"render", "--family", "systemSmall"}, "--out"},
        {{"render", "--family", "systemSmall", "--entry", "99", "--out", png}, "--entry: 99 is out of range"},
        {{"render", "--family", "systemSmall", "--entry", "-1", "--out", png}, "--entry"},
        {{"render", "--family", "systemSmall", "--entry", "1x", "--out", png}, "--entry"},
        {{"render", "--family", "systemSmall", "--entry", "0", "--placeholder", "--out", png}, "excludes"},
        {{"render", "--family", "systemSmall", "--scale", "0", "--out", png},
         "--scale: not a positive number"},
        {{"render", "--family", "systemSmall", "--scale", "-2", "--out", png},
         "--scale: not a positive number"},
        {{"render", "--family", "systemSmall", "--scale", "inf", "--out", png},
         "--scale: not a positive number"},
        {{"render", "--family", "systemSmall", "--scale", "nan", "--out", png},
         "--scale: not a positive number"},
        {{"render", "--family", "systemSmall", "--scale", "three", "--out", png},
         "--scale: not a positive number"},
        {{"render", "--family", "systemSmall", "--scale", "1000", "--out", png}, "32767"},
        {{"render", "--family", "systemSmall", "--size", "158", "--out", png}, "--size"},
        {{"render", "--family", "systemSmall", "--size", "0x10", "--out", png}, "--size"},
        {{"render", "--family", "systemSmall", "--size", "10x-1", "--out", png}, "--size"},
        {{"render", "--family", "systemSmall", "--size", "axb", "--out", png}, "--size"},
        {{"render", "--family", "systemSmall", "--screen", "393x", "--out", png}, "--screen"},
        {{"render", "--family", "systemSmall", "--screen", "400x800", "--out", png},
         "unknown screen '400x800'"},
        {{"render", "--family", "systemSmall", "--screen", "393x852", "--size", "1x1", "--out", png},
         "excludes"},
        {{"render", "--family", "systemSmall", "--mode", "sepia", "--out", png}, "unknown mode 'sepia'"},
        {{"render", "--family", "systemSmall", "--os", "16.0", "--out", png},
         "unknown system version '16.0'"},
        {{"render", "--family", "systemSmall", "--mode", "accented", "--os", "17.0", "--out", png},
         "accented"},
        {{"render", "--family", "systemSmall", "--clock", "soon", "--out", png}, "--clock"},
        {{"render", "--family", "systemSmall", "--out", out.path() + "/x.jpg"}, ".png or .svg"},
        {{"tap", "--family", "systemSmall", "--x", "1"}, "--y"},
        {{"tap", "--family", "systemSmall", "--x", "one", "--y", "1"}, "--x"},
        {{"tap", "--family", "systemSmall", "--x", "158", "--y", "1"}, "outside the widget"},
        {{"tap", "--family", "systemSmall", "--x", "-0.5", "--y", "1"}, "outside the widget"},
        {{"tap", "--family", "nope", "--x", "1", "--y", "1"}, "unknown family 'nope'"},
        {{"tap", "--family", "systemSmall", "--entry", "5000", "--x", "1", "--y", "1"}, "out of range"},
        {{"gallery"}, "--out"},
        {{"describe", "--family", "systemSmall"}, "--family"},
    };
    for (const Case& c : cases) {
        Result r = run(container.args(c.args));
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(lineCount(r.err), 1u) << shown << r.err;
        EXPECT_EQ(r.err.rfind("PiboWidget: ", 0), 0u) << shown << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << shown << r.err;
    }
    // The cases that name this picture fail on their arguments, so the file must never have been
    // started.
    EXPECT_FALSE(fs::exists(png));
}

TEST(WidgetGallery, EveryFamilyForThePlaceholderAndEveryEntry) {
    Container container;
    TempDir out;
    // Neither folder exists yet; the command has to create the whole path.
    const std::string dir = out.path() + "/gallery/nested";
    Result timeline = run(container.args({"timeline"}));
    // Each entry is one JSON object and so is the timeline around them, so the opening braces are
    // one more than the entries.
    const std::size_t entries =
        static_cast<std::size_t>(std::count(timeline.out.begin(), timeline.out.end(), '{')) - 1;
    ASSERT_GT(entries, 2u);

    Result r = run(container.args({"gallery", "--out", dir}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Five families, each drawn once for the placeholder and once per entry: with six entries that
    // would be 5 × 7 = 35 pictures.
    const std::string total = std::to_string(5 * (entries + 1));
    EXPECT_NE(r.err.find("gallery: " + total + "/" + total + " pictures"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir + "/index.html"), std::string::npos) << r.err;

    const std::string index = slurp(dir + "/index.html");
    std::size_t pictures = 0;
    for (const char* family :
         {"systemSmall", "systemMedium", "accessoryCircular", "accessoryRectangular", "accessoryInline"}) {
        EXPECT_NE(index.find(std::string("<h2>") + family), std::string::npos) << family;
        // Pictures are named by family and entry number counted from 0, such as
        // systemSmall-placeholder.png and systemSmall-0.png; the index page refers to them by
        // these bare names.
        std::vector<std::string> names{std::string(family) + "-placeholder.png"};
        for (std::size_t i = 0; i < entries; ++i)
            names.push_back(std::string(family) + "-" + std::to_string(i) + ".png");
        for (const std::string& name : names) {
            EXPECT_TRUE(readPNG(dir + "/" + name)) << name;
            EXPECT_NE(index.find("src=\"" + name + "\""), std::string::npos) << name;
            ++pictures;
        }
    }
    // The entries' dates: the first is now, as a calendar date and in seconds.
    EXPECT_NE(index.find("1970-01-01 00:16:40 UTC<br>1000</figcaption>"), std::string::npos);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        files += e.path().extension() == ".png";
    // The named pictures were found one by one above; equal counts add that the folder holds no
    // other PNG.
    EXPECT_EQ(files, pictures);
}

// A picture that cannot be written stops the gallery: a message, exit 1 and no index.html.
TEST(WidgetGallery, PictureThatCannotBeWritten) {
    Container container;
    TempDir out;
    const std::string dir = out.path() + "/gallery";
    // Puts a folder that is not empty where one of the medium pictures belongs, so it can neither
    // be replaced by a file nor removed as an empty folder.
    fs::create_directories(dir + "/systemMedium-1.png/in-the-way");
    Result r = run(container.args({"gallery", "--out", dir}));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("systemMedium-1.png"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("gallery: " + dir + "/index.html"), std::string::npos) << r.err;
    // The index must not appear beside an incomplete set of pictures, and the loop below checks
    // that no half-written file remains either.
    EXPECT_FALSE(fs::exists(dir + "/index.html"));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(WidgetGallery, FolderThatCannotBeMade) {
    Container container;
    TempDir out;
    // A plain file stands where the folder should be. The first run asks for that very path, the
    // second for a folder below it, and neither can be created.
    std::ofstream(out.path() + "/file") << "x";
    Result r = run(container.args({"gallery", "--out", out.path() + "/file"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    r = run(container.args({"gallery", "--out", out.path() + "/file/sub"}));
    EXPECT_EQ(r.status, 1);
}
