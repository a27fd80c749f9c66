#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/Levels/StageSceneDef.h"
#include "game/Levels/StageSceneLighting.h"
#include "game/Levels/StageSceneTerrain.h"

// The stage and lighting file readers on arbitrary bytes: any text gives a definition or none,
// never a crash, and the land made from any accepted stage has finite heights within its bounds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<StageSceneDef> def = StageSceneFiles::ParseStage("Fuzz", text)) {
        const StageSceneTerrain land(*def);
        for (int i = 0; i <= 8; ++i) {
            const float x = land.MinX() + (land.MaxX() - land.MinX()) * static_cast<float>(i) / 8.0f;
            const float z = land.MinZ() + (land.MaxZ() - land.MinZ()) * static_cast<float>(8 - i) / 8.0f;
            const float height = land.Height(x, z);
            if (!std::isfinite(height) || height < land.LowestHeight() || height > land.HighestHeight()) {
                std::abort();
            }
        }
    }
    (void)StageSceneLighting::Parse("Fuzz", text);
    return 0;
}
