#pragma once
// How the fuzz targets split an input: the clock rides at the end, so that a seed is a readable text
// followed by a fixed-size trailer, and mutations of the text leave the clock alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fuzzinput {

// The trailing 8 bytes as a little-endian signed 64-bit instant; false when the input is shorter.
inline bool splitInstant(const std::uint8_t* data, std::size_t size, std::string_view& text, std::int64_t& now) {
    if (size < 8) return false;
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < 8; ++i) raw |= std::uint64_t{data[size - 8 + i]} << (8 * i);
    std::memcpy(&now, &raw, sizeof now);
    text = std::string_view(reinterpret_cast<const char*>(data), size - 8);
    return true;
}

// A broken invariant is a finding: say which and stop, so that libFuzzer keeps the input.
[[noreturn]] inline void violated(const char* what) {
    std::fprintf(stderr, "invariant violated: %s\n", what);
    std::abort();
}

} // namespace fuzzinput

#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) fuzzinput::violated(#condition); \
    } while (0)
