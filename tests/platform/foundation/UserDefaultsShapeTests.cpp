// Property lists whose shape this libplist cannot survive are no suite: too deep for its recursive
// readers, or sharing containers that its binary reader copies once per reference.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/UserDefaults.h"

using foundation::UserDefaults;

namespace {

// sharedContainers spells this key and record out again as literals behind length bytes (16 and 7
// characters), so a change here must be made there too.
constexpr const char* kKey = "pibo_widget_data";
constexpr const char* kRecord = "{\"v\":1}";

// Takes ownership of root and frees the whole tree, so callers must not touch it afterwards. The
// text is copied by length, not up to a zero byte, because binary lists contain zeros.
std::string serialise(plist_t root, bool binary) {
    char* out = nullptr;
    uint32_t length = 0;
    if (binary)
        plist_to_bin(root, &out, &length);
    else
        plist_to_xml(root, &out, &length);
    std::string bytes(out, length);
    free(out);
    plist_free(root);
    return bytes;
}

// {kKey: kRecord, "deep": [[…[]…]]} with `arrays` nested arrays.
std::string nestedSuite(std::size_t arrays, bool binary) {
    // Builds from the inside out. The innermost array already counts as one, hence the loop from
    // 1, and appending hands inner over to outer, so freeing the dictionary frees the whole chain.
    plist_t inner = plist_new_array();
    for (std::size_t i = 1; i < arrays; ++i) {
        plist_t outer = plist_new_array();
        plist_array_append_item(outer, inner);
        inner = outer;
    }
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, kKey, plist_new_string(kRecord));
    plist_dict_set_item(dict, "deep", inner);
    return serialise(dict, binary);
}

// A binary list written by hand: objects as their bytes, references of two bytes, offsets of four.
std::string binaryList(const std::vector<std::string>& objects) {
    // Offsets count from the start of the file, so the first object lies at 8, right after this
    // header.
    std::string body = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& o : objects) {
        offsets.push_back(body.size());
        body += o;
    }
    // Writes the low width bytes of v, highest byte first: be(48, 2) gives 00 30.
    auto be = [](std::uint64_t v, int width) {
        std::string s;
        for (int i = width - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::size_t table = body.size();
    for (std::size_t o : offsets) body += be(o, 4);
    // The 32-byte trailer: six zero bytes, the offset width 4, the reference width 2, then the
    // object count, the index of the top object (0) and the position of the offset table. The two
    // widths must match be(o, 4) above and ref below.
    body += std::string(6, '\0') + be(4, 1) + be(2, 1) + be(objects.size(), 8) + be(0, 8) + be(table, 8);
    return body;
}

// The brace list builds a two-character string even when a byte is zero: index 4 gives 00 04. Two
// bytes limit a list to 65536 objects.
std::string ref(std::size_t index) { return {static_cast<char>(index >> 8), static_cast<char>(index & 0xFF)}; }

// {kKey: kRecord, "deep": a0}, where a_i holds a_(i+1) `fanOut` times and the last array is empty:
// the reader's tree holds fanOut^(levels-1) copies of the last one.
std::string sharedContainers(std::size_t levels, std::size_t fanOut) {
    std::vector<std::string> objects;
    // Two entries, with both key references first and then both values: 1 and 2 are the keys, 3
    // the record and 4 the first array.
    objects.push_back("\xD2" + ref(1) + ref(2) + ref(3) + ref(4)); // 0: the dictionary
    objects.push_back("\x5F\x10\x10" "pibo_widget_data");         // 1: key, 16 ASCII characters
    // The literal is split because d and e are hex digits and would otherwise be read as part of
    // the \x54 escape.
    objects.push_back("\x54" "deep");                              // 2: key
    objects.push_back("\x57" "{\"v\":1}");                         // 3: the record
    for (std::size_t i = 0; i < levels; ++i) {
        std::size_t self = 4 + i;
        if (i + 1 == levels) {
            objects.push_back("\xA0");
            break;
        }
        // The count sits in the low four bits, so fanOut may be at most 14; 15 would mean that a
        // longer count follows.
        std::string array(1, static_cast<char>(0xA0 | fanOut));
        for (std::size_t k = 0; k < fanOut; ++k) array += ref(self + 1);
        objects.push_back(array);
    }
    return binaryList(objects);
}

// Writes the markup directly, with no plist tree, so building very deep input needs no recursion
// in the library.
std::string deepXML(std::size_t levels) {
    std::string x = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>";
    for (std::size_t i = 0; i < levels; ++i) x += "<array>";
    for (std::size_t i = 0; i < levels; ++i) x += "</array>";
    return x + "</dict></plist>";
}

// A file that cannot be opened gives an empty string and no error, so callers must check what they
// got.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(UserDefaultsShape, NestingUpToTheLimitIsRead) {
    // The dictionary and 511 arrays: 512 levels.
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "xml");
        // With 511 arrays the dictionary makes level 512, which is still read; one array more
        // makes 513, which is refused in both formats.
        auto at = UserDefaults::fromData(nestedSuite(511, binary));
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->stringForKey(kKey), kRecord);
        EXPECT_FALSE(UserDefaults::fromData(nestedSuite(512, binary)).has_value());
    }
}

TEST(UserDefaultsShape, XMLMarkupHoldsNoLevels) {
    // The 600 tags would pass the 512-level limit if they were counted as nesting. They stand
    // inside a comment, so the real tree is only a dictionary with one empty array in it.
    std::string comment = "<!-- ";
    for (int i = 0; i < 600; ++i) comment += "<array>";
    std::string x = "<?xml version=\"1.0\"?><plist><dict>" + comment + " --><key>" + kKey + "</key><string>" +
                    kRecord + "</string><key>e</key><array/></dict></plist>";
    auto defaults = UserDefaults::fromData(x);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->stringForKey(kKey), kRecord);
}

TEST(UserDefaultsShape, SharedContainersAreReadWhileTheTreeStaysSmall) {
    struct Case {
        std::size_t levels, fanOut;
        bool read;
    } cases[] = {
        {3, 2, true},   // 7 nodes under "deep"
        {2, 14, true},  // one array holding the empty one 14 times
        {12, 2, false}, // 2^12 nodes from about 60 bytes
        {10, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, fan-out " << c.fanOut);
        auto defaults = UserDefaults::fromData(sharedContainers(c.levels, c.fanOut));
        ASSERT_EQ(defaults.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(defaults->stringForKey(kKey), kRecord);
        }
    }
}

TEST(UserDefaultsShape, SharedStringsAreRead) {
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, kKey, plist_new_string(kRecord));
    // All 501 values are the same text, which a binary list can hold as one object with many
    // references. Strings have no children to multiply, so such sharing must not be refused like
    // that of containers.
    for (int i = 0; i < 500; ++i) plist_dict_set_item(dict, ("k" + std::to_string(i)).c_str(), plist_new_string(kRecord));
    auto defaults = UserDefaults::fromData(serialise(dict, true));
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->stringForKey("k499"), kRecord);
}

TEST(UserDefaultsShape, CyclesAndBrokenReferencesAreNoSuite) {
    // Arrays 0 and 1 hold each other, so a reader that simply follows references would never
    // finish.
    std::string cycle = binaryList({"\xA1" + ref(1), "\xA1" + ref(0)});
    // The dictionary's value points to object 7, but the list has only two objects.
    std::string outOfRange = binaryList({"\xD1" + ref(1) + ref(7), "\x51k"});
    std::string cutShort = binaryList({"\xAF\x10\x30" + ref(1), "\x51k"}); // claims 48 references
    for (const std::string& bytes : {cycle, outOfRange, cutShort}) {
        EXPECT_FALSE(UserDefaults::fromData(bytes));
    }
}

// The reproducers that crashed or exhausted libplist before the guard (fuzz/regressions/).
TEST(UserDefaultsShape, ReproducersAreNoSuite) {
    std::string laughs = readFile(PIBO_SOURCE_DIR "/fuzz/regressions/fuzz_defaults_reader/shared-containers-expand.bplist");
    // Proves that the file was found: a wrong path would give empty text, which is no suite
    // either, and the next check would pass for the wrong reason.
    ASSERT_EQ(laughs.size(), 187u);
    EXPECT_FALSE(UserDefaults::fromData(laughs));

    EXPECT_FALSE(UserDefaults::fromData(deepXML(200000)));

    std::vector<std::string> chain;
    // Array i holds only array i + 1, so nothing is shared and depth alone must cause the refusal.
    // The 30000 objects still fit the two-byte references.
    for (std::size_t i = 0; i + 1 < 30000; ++i) chain.push_back("\xA1" + ref(i + 1));
    chain.push_back("\xA0");
    EXPECT_FALSE(UserDefaults::fromData(binaryList(chain)));
}
