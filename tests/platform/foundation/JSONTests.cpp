/*
 * Decodes JSON text into small structs and checks either the filled value or the error kind
 * together with the key it names. JSONDecoder::decode hands a container to Sample::decodeFields,
 * which asks for its keys by name, and the items array leads on to Item::decodeFields. The result
 * carries a value, an error and a key; in the failure cases the value is empty and the other two
 * tell what went wrong.
 */
#include "foundation/JSON.h"

#include <gtest/gtest.h>

using foundation::JSONContainer;
using foundation::JSONDecoder;
using foundation::JSONError;

namespace {

// Asks for one required key and leaves others alone, so {"name":"a","x":1} decodes although x is
// unknown here.
struct Item {
    std::string name;
    void decodeFields(JSONContainer& c) { c.decode("name", name); }
};

struct Sample {
    std::int64_t n = 0;
    std::string s;
    std::optional<std::int64_t> on;
    std::optional<std::string> os;
    std::vector<Item> items;
    // The order of these calls matters to the failure table: in its last case n and s both have
    // the wrong type and items is missing, yet n must be the key reported. The two decodeIfPresent
    // keys may be absent or null; the other three may be neither.
    void decodeFields(JSONContainer& c) {
        c.decode("n", n);
        c.decode("s", s);
        c.decodeIfPresent("on", on);
        c.decodeIfPresent("os", os);
        c.decode("items", items);
    }
};

} // namespace

TEST(JSON, DecodesKeyByKey) {
    auto r = JSONDecoder::decode<Sample>(
        R"({"items":[{"name":"a","x":1},{"name":"\u0062"}],"s":"t","n":-9223372036854775808,"on":null,"zz":[1e400]})");
    // A number that no reader can hold makes the whole text invalid, even under an unknown key.
    EXPECT_EQ(r.error, JSONError::invalidJSON);

    r = JSONDecoder::decode<Sample>(
        R"({"items":[{"name":"a","x":1},{"name":"\u0062"}],"s":"t","n":-9223372036854775808,"on":null,"zz":{}})");
    ASSERT_TRUE(r.value) << foundation::message(r.error) << " " << r.key;
    EXPECT_EQ(r.value->n, INT64_MIN);
    EXPECT_EQ(r.value->s, "t");
    EXPECT_FALSE(r.value->on);
    EXPECT_FALSE(r.value->os);
    ASSERT_EQ(r.value->items.size(), 2u);
    EXPECT_EQ(r.value->items[0].name, "a");
    EXPECT_EQ(r.value->items[1].name, "b");
}

TEST(JSON, FailuresNameTheirKindAndKey) {
    struct Case {
        const char* text;
        JSONError error;
        const char* key;
    };
    // Errors of the whole text or of its top-level value carry an empty key. For a required key,
    // absent, null and wrongly typed are three different errors, and 1.0 or 1e3 is refused for its
    // spelling although its value is whole. Inside items, an element that is no object is blamed
    // on "items", while an object lacking its name is blamed on the inner key "name", with no path
    // or index.
    const Case cases[] = {
        {"", JSONError::invalidJSON, ""},
        {"{", JSONError::invalidJSON, ""},
        {R"({"n":1,"s":"x","items":[]} {})", JSONError::invalidJSON, ""},
        {R"({"n":1,"s":"x","items":[]},)", JSONError::invalidJSON, ""},
        {"{\"n\":1,\"s\":\"\xff\",\"items\":[]}", JSONError::invalidJSON, ""},
        {"[]", JSONError::typeMismatch, ""},
        {"\"text\"", JSONError::typeMismatch, ""},
        {"null", JSONError::typeMismatch, ""},
        {R"({"s":"x","items":[]})", JSONError::keyNotFound, "n"},
        {R"({"N":1,"s":"x","items":[]})", JSONError::keyNotFound, "n"},
        {R"({"n":null,"s":"x","items":[]})", JSONError::valueNotFound, "n"},
        {R"({"n":"1","s":"x","items":[]})", JSONError::typeMismatch, "n"},
        {R"({"n":true,"s":"x","items":[]})", JSONError::typeMismatch, "n"},
        {R"({"n":1.0,"s":"x","items":[]})", JSONError::notAnInteger, "n"},
        {R"({"n":1e3,"s":"x","items":[]})", JSONError::notAnInteger, "n"},
        {R"({"n":1.5,"s":"x","items":[]})", JSONError::notAnInteger, "n"},
        {R"({"n":9223372036854775808,"s":"x","items":[]})", JSONError::numberOutOfRange, "n"},
        {R"({"n":1,"s":1,"items":[]})", JSONError::typeMismatch, "s"},
        {R"({"n":1,"s":"x","on":"5","items":[]})", JSONError::typeMismatch, "on"},
        {R"({"n":1,"s":"x","os":5,"items":[]})", JSONError::typeMismatch, "os"},
        {R"({"n":1,"s":"x","items":{}})", JSONError::typeMismatch, "items"},
        {R"({"n":1,"s":"x","items":[1]})", JSONError::typeMismatch, "items"},
        {R"({"n":1,"s":"x","items":[{"name":"a"},{}]})", JSONError::keyNotFound, "name"},
        // The first failing key in reading order is the one reported.
        {R"({"n":"x","s":1})", JSONError::typeMismatch, "n"},
    };
    for (const auto& c : cases) {
        auto r = JSONDecoder::decode<Sample>(c.text);
        EXPECT_FALSE(r.value) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text << ": " << foundation::message(r.error);
        EXPECT_EQ(r.key, c.key) << c.text;
    }
}

TEST(JSON, RepeatedKeyTakesTheFirstOccurrence) {
    // The later duplicates would show if they were read: n would be 2, the 7 under s would be a
    // type mismatch, and on would hold 3 instead of staying empty.
    auto r = JSONDecoder::decode<Sample>(R"({"n":1,"n":2,"s":"a","s":7,"items":[],"on":null,"on":3})");
    ASSERT_TRUE(r.value) << foundation::message(r.error);
    EXPECT_EQ(r.value->n, 1);
    EXPECT_EQ(r.value->s, "a");
    EXPECT_FALSE(r.value->on);
}

TEST(JSON, WholeNumbersAtTheEdges) {
    struct Case {
        const char* n;
        std::optional<std::int64_t> value;
    };
    // Both ends of the 64-bit range must survive exactly, and one step past either end must fail.
    // 18446744073709551616 is 2^64, so a reader that wrapped around would wrongly give 0. "-0"
    // counts as the integer 0, but "0.0" and "-1E2" fail because a fraction or an exponent is no
    // integer form.
    const Case cases[] = {
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}, {"-0", 0}, {"0", 0},
        {"9223372036854775808", std::nullopt}, {"-9223372036854775809", std::nullopt},
        {"18446744073709551616", std::nullopt}, {"0.0", std::nullopt}, {"-1E2", std::nullopt},
    };
    for (const auto& c : cases) {
        // The number is spliced in as raw text, so the decoder sees the exact spelling, such as
        // -1E2, and not a value already converted by C++.
        std::string text = std::string(R"({"s":"","items":[],"n":)") + c.n + "}";
        auto r = JSONDecoder::decode<Sample>(text);
        EXPECT_EQ(r.value.has_value(), c.value.has_value()) << c.n;
        // Both sides are tested first because the expectation above does not stop the test, and
        // reading an empty optional would be undefined.
        if (r.value && c.value) {
            EXPECT_EQ(r.value->n, *c.value) << c.n;
        }
    }
}

TEST(JSON, ParserIsReusedAcrossCalls) {
    // A large text, then a small one, on the same thread: the second must not see the first.
    std::string big = R"({"n":1,"s":")" + std::string(100000, 'x') + R"(","items":[]})";
    ASSERT_TRUE(JSONDecoder::decode<Sample>(big).value);
    auto small = JSONDecoder::decode<Sample>(R"({"n":2,"s":"y","items":[]})");
    ASSERT_TRUE(small.value);
    EXPECT_EQ(small.value->s, "y");
}
