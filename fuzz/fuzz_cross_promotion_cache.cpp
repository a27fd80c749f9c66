// The promo video index is read back from the data directory, where it may be old, edited or torn.
// Any text must either be refused or read into records that are safe to build file names from
// (non-empty URL, a format of 1 to 8 letters and digits) and that write back to a text reading
// back to the same records; nothing may be thrown.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "monetisation/CrossPromotion/CrossPromotionCache.h"

namespace {

using QVCrossPromotion::CrossPromotion::CrossPromotionCache;

bool SafeFormat(const std::string& format)
{
    if (format.empty() || format.size() > CrossPromotionCache::MAX_FORMAT_LENGTH) {
        return false;
    }
    for (char c : format) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = CrossPromotionCache::DecodeIndex(text);
    if (records) {
        for (const CrossPromotionCache::CPCacheData& record : *records) {
            if (record.URL.empty() || !SafeFormat(record.format)) {
                std::abort();
            }
        }
        if (CrossPromotionCache::DecodeIndex(CrossPromotionCache::EncodeIndex(*records)) != records) {
            std::abort();
        }
    }
    // Whatever the URL, the stored extension is safe.
    if (!SafeFormat(CrossPromotionCache::VideoFormat(text))) {
        std::abort();
    }
    return 0;
}
