#pragma once
// The host's JSON output: numbers in their shortest round-trip form, strings escaped.
#include <string>
#include <string_view>

namespace widgetkit::host::json {

// The shortest text that reads back as `value`; non-finite values, which JSON lacks, give null.
std::string number(double value);
// A whole number of seconds written without exponent or fraction.
std::string wholeNumber(double value);
// `text` as a JSON string, quotes included.
std::string string(std::string_view text);

} // namespace widgetkit::host::json
