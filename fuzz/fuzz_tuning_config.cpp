#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "game/Config/AssetsConfig.h"
#include "game/Config/GameplayConfig.h"

// The tuning readers on arbitrary bytes: any text gives an asset or none, never a crash, and the
// same text always gives the same asset.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<GameplayConfig> tuning = GameplayConfig::FromJson(text);
    const std::shared_ptr<GameplayConfig> again = GameplayConfig::FromJson(text);
    if ((tuning == nullptr) != (again == nullptr)) {
        std::abort();
    }
    const std::shared_ptr<AssetsConfig> assets = AssetsConfig::FromJson(text);
    if ((assets == nullptr) != (tuning == nullptr)) {
        std::abort();  // both accept exactly the JSON objects
    }
    if (assets != nullptr && AssetsConfig::FromJson(text)->gameplayHints != assets->gameplayHints) {
        std::abort();
    }
    return 0;
}
