// The record decoder on raw bytes: any text decodes or is turned away, without a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "PiboPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = PiboPayload::decode(text);
    if (!record) return 0;
    // Decoding is a function of the text: a second pass gives the same record.
    auto again = PiboPayload::decode(text);
    FUZZ_CHECK(again && *again == *record);
    return 0;
}
