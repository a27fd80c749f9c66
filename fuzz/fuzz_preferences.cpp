// Any byte string given to the preference-file decoder must either be rejected or decode to values
// that encode back to exactly the same bytes (the format has one canonical form).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/storage/PreferenceCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    std::optional<Platform::PreferenceMap> decoded = Platform::PreferenceCodec::Decode(bytes);
    if (!decoded) {
        return 0;
    }
    std::optional<std::vector<uint8_t>> encoded = Platform::PreferenceCodec::Encode(*decoded);
    if (!encoded || encoded->size() != size || !std::equal(encoded->begin(), encoded->end(), data)) {
        std::abort();
    }
    return 0;
}
