/*
 * Parses text into a simdjson tree and reads typed fields from it by key. Each scalar read goes
 * through lookup(), then a type check in readInteger() or readString(), and reports a failure
 * through fail(). The error lives in a State shared with the containers of nested objects, so one
 * failure stops the reads that follow at every level.
 */
#include "foundation/JSON.h"

namespace foundation {

const char* message(JSONError error) {
    switch (error) {
    case JSONError::none: return "no error";
    case JSONError::invalidJSON: return "the text is not one valid JSON value";
    case JSONError::typeMismatch: return "a value has another type than expected";
    case JSONError::keyNotFound: return "a required key is missing";
    case JSONError::valueNotFound: return "a required key holds null";
    case JSONError::notAnInteger: return "a number has a fraction or an exponent";
    case JSONError::numberOutOfRange: return "a number lies outside the signed 64-bit range";
    }
    return "unknown error";
}

JSONError JSONDecoder::parse(std::string_view text, simdjson::dom::element& root) {
    // Building a parser costs more than parsing a small record, so each thread keeps one.
    thread_local simdjson::dom::parser parser;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return JSONError::invalidJSON;
    return JSONError::none;
}

// The first failure wins; later calls cannot replace its error or key. A bad field inside an array
// element is thus reported under that field's own key, not the array's.
void JSONContainer::fail(JSONError error, std::string_view key) {
    if (failed()) return;
    state_->error = error;
    state_->key = std::string(key);
}

std::optional<simdjson::dom::element> JSONContainer::lookup(std::string_view key, bool required) {
    if (failed()) return std::nullopt;
    // at_key compares the unescaped key exactly and stops at the first match.
    simdjson::dom::element element;
    if (object_.at_key(key).get(element) != simdjson::SUCCESS) {
        if (required) fail(JSONError::keyNotFound, key);
        return std::nullopt;
    }
    if (element.is_null()) {
        if (required) fail(JSONError::valueNotFound, key);
        return std::nullopt;
    }
    return element;
}

namespace {

// simdjson types a whole number INT64 when it fits and UINT64 only above that: 9223372036854775807
// is read, 9223372036854775808 is out of range. 1.0 and 1e3 arrive as DOUBLE and are refused,
// though their values are whole. The output is written only on success.
JSONError readInteger(simdjson::dom::element element, std::int64_t& out) {
    switch (element.type()) {
    case simdjson::dom::element_type::INT64:
        out = element.get_int64().value_unsafe();
        return JSONError::none;
    case simdjson::dom::element_type::UINT64: return JSONError::numberOutOfRange;
    case simdjson::dom::element_type::DOUBLE: return JSONError::notAnInteger;
    default: return JSONError::typeMismatch;
    }
}

JSONError readString(simdjson::dom::element element, std::string& out) {
    std::string_view text;
    if (element.get_string().get(text) != simdjson::SUCCESS) return JSONError::typeMismatch;
    // Copied because the view points into the parser's buffers, which the next parse on this
    // thread reuses.
    out.assign(text);
    return JSONError::none;
}

} // namespace

void JSONContainer::decode(std::string_view key, std::int64_t& out) {
    auto element = lookup(key, true);
    if (!element) return;
    if (JSONError e = readInteger(*element, out); e != JSONError::none) fail(e, key);
}

void JSONContainer::decode(std::string_view key, std::string& out) {
    auto element = lookup(key, true);
    if (!element) return;
    if (JSONError e = readString(*element, out); e != JSONError::none) fail(e, key);
}

void JSONContainer::decodeIfPresent(std::string_view key, std::optional<std::int64_t>& out) {
    // Cleared first, so an absent key, a null, a wrong type or an earlier failure leaves no old
    // value behind; the required decode() leaves its output as it was instead.
    out.reset();
    auto element = lookup(key, false);
    if (!element) return;
    std::int64_t value = 0;
    if (JSONError e = readInteger(*element, value); e != JSONError::none) return fail(e, key);
    out = value;
}

void JSONContainer::decodeIfPresent(std::string_view key, std::optional<std::string>& out) {
    out.reset();
    auto element = lookup(key, false);
    if (!element) return;
    std::string value;
    if (JSONError e = readString(*element, value); e != JSONError::none) return fail(e, key);
    out = std::move(value);
}

} // namespace foundation
