#pragma once
// JSON decoding over simdjson, in the shape of a keyed decoder: a type reads its fields key by key.
//
// Our rules: the text must be exactly one valid JSON value; keys match exactly (after unescaping);
// keys that are never asked for are ignored; an integer is a JSON number written without fraction or
// exponent within the signed 64-bit range ("1.0" and "1e3" fail); for an optional key, absent and null
// both give nothing. When an object repeats a key, the first occurrence counts.
#include <simdjson.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class JSONError {
    none = 0,         // decoded
    invalidJSON,      // not exactly one valid JSON value (syntax, bad UTF-8, too deep, a number no reader holds)
    typeMismatch,     // a value of another type than the field's (a string for a number, an array for an object)
    keyNotFound,      // a required key is absent
    valueNotFound,    // a required key holds null
    notAnInteger,     // a number with a fraction or an exponent where an integer is wanted
    numberOutOfRange, // a whole number outside the signed 64-bit range
};

[[nodiscard]] const char* message(JSONError error);

class JSONContainer;

// A type decodable from a JSON object: reads its fields from the container, in its own order.
template <class T>
concept JSONDecodable = std::default_initializable<T> && requires(T& value, JSONContainer& container) {
    value.decodeFields(container);
};

// The fields of one JSON object. After the first failure every further read does nothing, so a type's
// reader is a plain sequence of reads.
class JSONContainer {
public:
    void decode(std::string_view key, std::int64_t& out);
    void decode(std::string_view key, std::string& out);
    void decodeIfPresent(std::string_view key, std::optional<std::int64_t>& out);
    void decodeIfPresent(std::string_view key, std::optional<std::string>& out);
    template <JSONDecodable T>
    void decode(std::string_view key, std::vector<T>& out);

    [[nodiscard]] bool failed() const { return state_->error != JSONError::none; }

    struct State {
        JSONError error = JSONError::none;
        std::string key; // the key that failed
    };
    JSONContainer(simdjson::dom::object object, State& state) : object_(object), state_(&state) {}

private:
    // The value under `key`, or nothing (with the failure recorded when the key is required).
    std::optional<simdjson::dom::element> lookup(std::string_view key, bool required);
    void fail(JSONError error, std::string_view key);
    template <JSONDecodable T>
    bool decodeObject(simdjson::dom::element element, T& out);

    simdjson::dom::object object_;
    State* state_;
};

template <class T>
struct JSONResult {
    std::optional<T> value;
    JSONError error = JSONError::none;
    std::string key; // the key at which decoding failed, if any
};

struct JSONDecoder {
    JSONDecoder() = delete;

    // Decodes `text`, which must hold one JSON object, into a T.
    template <JSONDecodable T>
    [[nodiscard]] static JSONResult<T> decode(std::string_view text);

    // Parses `text` with this thread's parser, which is reused from call to call. `root` stays valid until
    // the next parse on the same thread.
    [[nodiscard]] static JSONError parse(std::string_view text, simdjson::dom::element& root);
};

template <JSONDecodable T>
bool JSONContainer::decodeObject(simdjson::dom::element element, T& out) {
    simdjson::dom::object object;
    if (element.get_object().get(object) != simdjson::SUCCESS) return false;
    JSONContainer nested(object, *state_);
    out.decodeFields(nested);
    return true;
}

template <JSONDecodable T>
void JSONContainer::decode(std::string_view key, std::vector<T>& out) {
    auto element = lookup(key, true);
    if (!element) return;
    simdjson::dom::array array;
    if (element->get_array().get(array) != simdjson::SUCCESS) return fail(JSONError::typeMismatch, key);
    std::vector<T> values;
    values.reserve(array.size());
    for (simdjson::dom::element item : array) {
        T value;
        if (!decodeObject(item, value)) return fail(JSONError::typeMismatch, key);
        if (failed()) return;
        values.push_back(std::move(value));
    }
    out = std::move(values);
}

template <JSONDecodable T>
JSONResult<T> JSONDecoder::decode(std::string_view text) {
    JSONResult<T> result;
    simdjson::dom::element root;
    if (JSONError error = parse(text, root); error != JSONError::none) {
        result.error = error;
        return result;
    }
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) {
        result.error = JSONError::typeMismatch;
        return result;
    }
    JSONContainer::State state;
    JSONContainer container(object, state);
    T value;
    value.decodeFields(container);
    if (state.error != JSONError::none) {
        result.error = state.error;
        result.key = std::move(state.key);
        return result;
    }
    result.value = std::move(value);
    return result;
}

} // namespace foundation
