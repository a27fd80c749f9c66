/*
 * Decodes the asset settings from JSON and turns stored paths into presets on request. Instance,
 * SetInstance and Load hand over to ConfigAssets, which holds the kept object, while FromJson is
 * what the file factory there calls to build one. The preset getters look their path up at each
 * call and store no result in the object.
 */
#include "game/Config/AssetsConfig.h"

#include "game/Config/ConfigAssets.h"
#include "platform/engine/Resources.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"

namespace
{

std::shared_ptr<const Platform::GroundDetectionPreset> PresetAt(const std::string& path)
{
    // An empty path means that no preset was named, so no lookup is made.
    return path.empty() ? nullptr : Platform::Resources::LoadAsset<Platform::GroundDetectionPreset>(path);
}

std::string TextOf(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr && value->IsString() ? std::string(value->AsString()) : std::string();
}

}

std::shared_ptr<const Platform::GroundDetectionPreset> AssetsConfig::AllGrippyPreset() const
{
    return PresetAt(allGrippyPreset);
}

std::shared_ptr<const Platform::GroundDetectionPreset> AssetsConfig::SurfaceDeformationPreset() const
{
    return PresetAt(surfaceDeformationPreset);
}

std::shared_ptr<AssetsConfig> AssetsConfig::Instance()
{
    return ConfigAssets::KeptOrLoad<AssetsConfig>();
}

void AssetsConfig::SetInstance(std::shared_ptr<AssetsConfig> instance)
{
    ConfigAssets::Keep(std::move(instance));
}

std::shared_ptr<AssetsConfig> AssetsConfig::Load()
{
    return ConfigAssets::LoadFirst<AssetsConfig>();
}

std::shared_ptr<AssetsConfig> AssetsConfig::FromJson(std::string_view text)
{
    // Owns the decoded values that the table pointer refers to, so it has to outlive the reads
    // below.
    Dynamic holder;
    const Dynamic::Table* table = ConfigAssets::DecodeObject(text, holder);
    if (table == nullptr)
    {
        return nullptr;
    }
    auto config = std::make_shared<AssetsConfig>();
    config->bridgeJoint = TextOf(*table, "bridgeJoint");
    config->allGrippyPreset = TextOf(*table, "allGrippyPreset");
    config->surfaceDeformationPreset = TextOf(*table, "surfaceDeformationPreset");
    // A missing key or a value that is not a list leaves the hints empty; a list of "a", 3, "b"
    // gives "a" and "b" in that order.
    if (const Dynamic* hints = table->Find("gameplayHints"); hints != nullptr && hints->AsList() != nullptr)
    {
        for (const Dynamic& hint : *hints->AsList())
        {
            if (hint.IsString())
            {
                config->gameplayHints.emplace_back(hint.AsString());
            }
        }
    }
    return config;
}
