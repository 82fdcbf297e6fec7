/*
 * Checks which texts PiboPayload::decode accepts as a record and which values it reads from them.
 * Most tests start from a record known to be good, change one thing through JsonObject and decode
 * the resulting text, so a failure points at that one change. Required keys, optional keys, value
 * types, checkpoints, whole-text syntax and repeated keys each have their own test. The values
 * handed to set are raw JSON text, so a string value carries its own escaped quotes.
 */
#include <gtest/gtest.h>

#include "PiboPayload.h"
#include "RecordJSON.h"

using testsupport::baseRecord;
using testsupport::JsonObject;
using testsupport::pointJSON;

namespace {

// A record that lacks one of these, or holds null for it, does not decode at all. A new required
// field belongs here, or its absence goes untested.
const char* const kRequired[] = {"v",         "state", "written", "start", "full",  "upgrade_end",
                                 "title",     "remain", "full_text", "take", "badge", "points"};
// These may be absent or null, but a value of the wrong type still fails the whole record.
const char* const kOptional[] = {"research_end", "research_name",     "research_done",
                                 "research_day", "research_next_end", "research_next_name"};

// Holds every required and optional key with a valid value, so a test can spoil one key and know
// the rest is fine. The checkpoints are out of order on purpose (300, 100, 200), which lets
// ReadsEveryField notice a decoder that sorts them.
JsonObject fullRecord() {
    return baseRecord()
        .set("points", "[" + pointJSON(300, "c") + "," + pointJSON(100, "a") + "," + pointJSON(200, "b") + "]")
        .set("research_end", "5000")
        .set("research_name", "\"Sharper Picks\"")
        .set("research_done", "\"Done\"")
        .set("research_day", "\"{0}d {1}h\"")
        .set("research_next_end", "9000")
        .set("research_next_name", "\"Deeper Bags\"");
}

} // namespace

TEST(PiboPayloadDecoding, ReadsEveryField) {
    auto r = PiboPayload::decode(fullRecord().text());
    // This must be fatal, as the lines below dereference the optional.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->v, 1);
    EXPECT_EQ(r->state, "active");
    EXPECT_EQ(r->written, 990);
    EXPECT_EQ(r->start, 1000);
    EXPECT_EQ(r->full, 1010);
    EXPECT_EQ(r->upgrade_end, 0);
    EXPECT_EQ(r->title, "Forest");
    EXPECT_EQ(r->remain, "Full in");
    EXPECT_EQ(r->full_text, "Backpack full!");
    EXPECT_EQ(r->take, "Collect");
    EXPECT_EQ(r->badge, "UPGRADE");
    ASSERT_EQ(r->points.size(), 3u);
    // The array's order, not the order of t.
    EXPECT_EQ(r->points[0], (PiboPoint{300, "c", "1", "0"}));
    EXPECT_EQ(r->points[1].gold, "a");
    EXPECT_EQ(r->points[2].gold, "b");
    EXPECT_EQ(r->research_end, 5000);
    EXPECT_EQ(r->research_name, "Sharper Picks");
    EXPECT_EQ(r->research_done, "Done");
    EXPECT_EQ(r->research_day, "{0}d {1}h");
    EXPECT_EQ(r->research_next_end, 9000);
    EXPECT_EQ(r->research_next_name, "Deeper Bags");
}

TEST(PiboPayloadDecoding, KeyOrderDoesNotMatter) {
    // This compares whole optionals; ReadsEveryField is what establishes that fullRecord gives a
    // value at all.
    EXPECT_EQ(PiboPayload::decode(fullRecord().text()), PiboPayload::decode(fullRecord().reverse().text()));
}

TEST(PiboPayloadDecoding, EveryRequiredKeyMustBePresentAndNotNull) {
    for (const char* key : kRequired) {
        // Each check builds a new record, because remove and set change the object they are called
        // on and would otherwise pile up over the loop.
        EXPECT_FALSE(PiboPayload::decode(fullRecord().remove(key).text())) << "missing " << key;
        EXPECT_FALSE(PiboPayload::decode(fullRecord().set(key, "null").text())) << "null " << key;
    }
}

TEST(PiboPayloadDecoding, OptionalKeysAbsentOrNullAreAbsent) {
    for (const char* key : kOptional) {
        for (bool asNull : {false, true}) {
            JsonObject record = fullRecord();
            if (asNull)
                record.set(key, "null");
            else
                record.remove(key);
            auto r = PiboPayload::decode(record.text());
            ASSERT_TRUE(r) << key;
            // The expected value is the full record with just the one field cleared, so the
            // comparison also shows that no neighbouring field was disturbed.
            PiboPayload expected = *PiboPayload::decode(fullRecord().text());
            // A std::string makes the comparisons below compare text; two const char pointers
            // would compare addresses.
            std::string k = key;
            if (k == "research_end") expected.research_end.reset();
            if (k == "research_name") expected.research_name.reset();
            if (k == "research_done") expected.research_done.reset();
            if (k == "research_day") expected.research_day.reset();
            if (k == "research_next_end") expected.research_next_end.reset();
            if (k == "research_next_name") expected.research_next_name.reset();
            EXPECT_EQ(*r, expected) << key;
        }
    }
}

TEST(PiboPayloadDecoding, ValuesOfTheWrongTypeFail) {
    struct Case {
        const char* key;
        const char* value;
    };
    // A whole number is judged by its spelling: 1.0 and 1e0 equal 1 but are refused. The two long
    // values for upgrade_end lie one step beyond the largest and the smallest 64-bit integer, so
    // they must fail and not wrap or clamp.
    const Case cases[] = {
        // instants and the version take whole numbers only
        {"v", "\"1\""}, {"v", "true"}, {"v", "1.0"}, {"v", "1e0"}, {"start", "1000.5"},
        {"written", "\"990\""}, {"full", "[1010]"}, {"upgrade_end", "9223372036854775808"},
        {"upgrade_end", "-9223372036854775809"},
        // texts take strings only
        {"state", "1"}, {"title", "true"}, {"remain", "[]"}, {"full_text", "{}"}, {"take", "0"}, {"badge", "false"},
        // points takes an array of checkpoint objects
        {"points", "{}"}, {"points", "\"[]\""}, {"points", "[1]"}, {"points", "[null]"}, {"points", "[[]]"},
        // a present optional value of the wrong type fails the whole record
        {"research_end", "\"123\""}, {"research_end", "1.5"}, {"research_end", "false"},
        {"research_name", "5"}, {"research_done", "[]"}, {"research_day", "{}"},
        {"research_next_end", "\"9000\""}, {"research_next_name", "true"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PiboPayload::decode(fullRecord().set(c.key, c.value).text())) << c.key << " = " << c.value;
}

TEST(PiboPayloadDecoding, CheckpointRules) {
    struct Case {
        std::string point;
        bool decodes;
    };
    // All three texts are required and must be strings, t must be a whole number, and unknown keys
    // are ignored here as they are in the record itself.
    const Case cases[] = {
        {pointJSON(1, "g"), true},
        {R"({"t":1,"gold":"g","exp":"e","ruby":"r","extra":[1,2]})", true},
        {R"({"t":1,"gold":"g","exp":"e"})", false},             // ruby missing
        {R"({"t":1,"gold":5,"exp":"e","ruby":"r"})", false},    // gold a number
        {R"({"t":"1","gold":"g","exp":"e","ruby":"r"})", false}, // t a string
        {R"({"t":1.5,"gold":"g","exp":"e","ruby":"r"})", false},
        {R"({"T":1,"gold":"g","exp":"e","ruby":"r"})", false},   // case differs: t counts as missing
        {R"({"t":null,"gold":"g","exp":"e","ruby":"r"})", false},
    };
    for (const auto& c : cases) {
        // One failing element fails the record, wherever it stands.
        std::string points = "[" + pointJSON(5, "ok") + "," + c.point + "]";
        EXPECT_EQ(PiboPayload::decode(baseRecord().set("points", points).text()).has_value(), c.decodes) << c.point;
    }
}

TEST(PiboPayloadDecoding, EdgeCasesThatDecode) {
    struct Case {
        const char* what;
        JsonObject record;
    };
    const Case cases[] = {
        {"unknown keys are ignored", baseRecord().set("extra", "{\"deep\":[1,2,{}]}").set("V", "\"x\"")},
        {"an empty points array", baseRecord().set("points", "[]")},
        {"version 2 (acceptance is not decoding)", baseRecord().set("v", "2")},
        {"another state", baseRecord().set("state", "\"paused\"")},
        {"empty texts", baseRecord().set("title", "\"\"").set("take", "\"\"").set("badge", "\"\"")},
        {"the largest instant", baseRecord().set("full", "9223372036854775807")},
        {"the smallest instant", baseRecord().set("start", "-9223372036854775808")},
        {"minus zero is zero", baseRecord().set("upgrade_end", "-0")},
        {"escaped key", baseRecord().remove("v").set("\\u0076", "1")},
    };
    for (const auto& c : cases) EXPECT_TRUE(PiboPayload::decode(c.record.text())) << c.what;
    // Success alone would not show a rounded number: read through a double, this value would
    // become 2 to the power 63, one too many.
    EXPECT_EQ(PiboPayload::decode(baseRecord().set("full", "9223372036854775807").text())->full, INT64_MAX);
}

TEST(PiboPayloadDecoding, TextThatIsNoSingleObjectFails) {
    const std::string good = baseRecord().text();
    // The text must be one complete object with nothing after it: two objects in a row, a trailing
    // comma and a missing last brace all fail. In the UTF-8 case, byte C3 announces a second byte
    // that 28 cannot be.
    const std::string cases[] = {
        "", " ", "[]", "null", "1", "\"text\"", "[" + good + "]", good + good, good + ",", good.substr(0, good.size() - 1),
        "{" + good, "not json", "{\"v\":1,}", "{'v':1}",
        // a key that differs in case only counts as missing
        baseRecord().remove("full").set("Full", "1010").text(),
        baseRecord().remove("full_text").set("fullText", "\"x\"").text(),
        // invalid UTF-8 inside a string
        baseRecord().set("title", "\"\xC3\x28\"").text(),
    };
    for (const auto& text : cases) EXPECT_FALSE(PiboPayload::decode(text)) << text;
}

TEST(PiboPayloadDecoding, RepeatedKeyTakesTheFirst) {
    std::string text = baseRecord().text();
    // Position 1 is just behind the opening brace, so the inserted keys come before the record's
    // own ones of the same name.
    text.insert(1, "\"title\":\"First\",\"full\":\"not a number\",");
    // The first "full" is a string, so the record fails; the first "title" wins when the record is fine.
    EXPECT_FALSE(PiboPayload::decode(text));
    std::string fine = baseRecord().text();
    fine.insert(1, "\"title\":\"First\",");
    ASSERT_TRUE(PiboPayload::decode(fine));
    EXPECT_EQ(PiboPayload::decode(fine)->title, "First");
}
