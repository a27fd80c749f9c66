#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "monetisation/Ads/MopubPluginEvents.h"

// The mediation SDK's native side calls the plugin by name with JSON arguments: any text gives
// impression data or none, never a crash; the same text always gives the same answer, and data
// always keeps the impression's own text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto args = QVAds::Ads::MopubPluginEvents::DecodeArguments(text);
    const auto again = QVAds::Ads::MopubPluginEvents::DecodeArguments(text);
    if (args.has_value() != again.has_value()) {
        std::abort();
    }
    if (args && args->jsonRepresentation != again->jsonRepresentation) {
        std::abort();
    }
    const auto impression = QVAds::Ads::MopubPluginEvents::DecodeImpression(text);
    if (impression && impression->jsonRepresentation != text) {
        std::abort();
    }
    QVAds::Ads::MopubPluginEvents::HandleNativeCall(QVAds::Ads::MopubPluginEvents::EMIT_RV_LOADED, text);
    return 0;
}
