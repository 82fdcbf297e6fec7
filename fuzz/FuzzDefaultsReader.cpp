// The property-list reader with the record inside: raw plist bytes (binary or XML) through the user
// defaults and the provider's reader to an accepted record or none.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzInput.h"
#include "PiboProvider.h"
#include "foundation/Clock.h"
#include "foundation/UserDefaults.h"

namespace {

// The suite's file as given bytes, for any suite name.
class BytesStore final : public foundation::DefaultsStore {
public:
    explicit BytesStore(std::string_view bytes) : bytes_(bytes) {}
    std::optional<foundation::UserDefaults> suite(std::string_view) const override {
        return foundation::UserDefaults::fromData(bytes_);
    }

private:
    std::string_view bytes_;
};

// Inside the fill period of the seed records, so that well-formed seeds are accepted.
constexpr Instant fixedNow = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BytesStore store(bytes);
    foundation::FixedClock clock(foundation::Date(static_cast<double>(fixedNow)));
    PiboProvider provider(clock, store);

    if (auto suite = store.suite(PiboProvider::appGroupIdentifier())) {
        // Keys that are absent, of another type, or odd text must all be answered without a fault.
        (void)suite->stringForKey(PiboProvider::defaultsKey);
        (void)suite->stringForKey("");
        (void)suite->stringForKey(std::string_view("a\0b", 3));
    }

    auto record = provider.loadPayload(fixedNow);
    if (record) {
        FUZZ_CHECK(PiboProvider::accepts(*record, fixedNow));
        // The record as read equals a direct decode of the stored string.
        auto text = store.suite(PiboProvider::appGroupIdentifier())->stringForKey(PiboProvider::defaultsKey);
        FUZZ_CHECK(text && PiboPayload::decode(*text) == *record);
    }
    return 0;
}
