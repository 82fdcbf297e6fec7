/*
 * Formats doubles and text as JSON tokens; a number that is not finite becomes null, since JSON
 * cannot express it.
 */
#include "widgetkit/host/JSONWriter.h"

#include <charconv>
#include <cmath>

namespace widgetkit::host::json {

std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Drops the fraction towards zero, so 1.9 gives 1 and -1.9 gives -1, and never uses an exponent.
std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // The largest double has 309 digits in fixed form, plus a sign.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::trunc(value), std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string string(std::string_view text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

} // namespace widgetkit::host::json
