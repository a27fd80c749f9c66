/*
 * Registers the JSON files of the config folder as typed assets. RegisterFolder decodes each file
 * to read its type tag and registers a matching factory, which reads and decodes the text again
 * when the asset is made. A flag held by an application service limits the scan to one per
 * application.
 */
#include "game/Config/ConfigAssets.h"

#include <optional>

#include "backend/JSON.h"
#include "game/Config/AssetsConfig.h"
#include "game/Config/GameplayConfig.h"

namespace ConfigAssets
{

namespace
{

struct ConfigAssetsRegistration
{
    explicit ConfigAssetsRegistration(Platform::Application&) {}
    bool done = false;
};

// Gives empty text when the input is not a JSON object or its tag is missing or not text; that
// matches neither type in the scan, so such a file is not registered.
std::string AssetTypeOf(std::string_view text)
{
    Dynamic holder;
    const Dynamic::Table* table = DecodeObject(text, holder);
    const Dynamic* type = table != nullptr ? table->Find("assetType") : nullptr;
    return type != nullptr && type->IsString() ? std::string(type->AsString()) : std::string();
}

// The file is read again by the factory, so an asset dropped as unused is made afresh from disk.
template<class T>
void RegisterFile(const std::string& path)
{
    Platform::Resources::RegisterAsset<T>(path, [path]() -> std::shared_ptr<T> {
        const std::optional<std::string> text = Platform::Resources::LoadText(path);
        return text ? T::FromJson(*text) : nullptr;
    });
}

}

const Dynamic::Table* DecodeObject(std::string_view text, Dynamic& holder)
{
    bool success = false;
    holder = QVServer::JSON::JsonDecode(text, success);
    return success ? holder.AsTable() : nullptr;
}

void RegisterFolder()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr || app->Service<ConfigAssetsRegistration>().done)
    {
        return;
    }
    // Set before the scan, so a call made while it is running returns at the check above.
    app->Service<ConfigAssetsRegistration>().done = true;
    for (const std::string& path : Platform::Resources::List(std::string(FOLDER), ".json"))
    {
        const std::optional<std::string> text = Platform::Resources::LoadText(path);
        const std::string type = text ? AssetTypeOf(*text) : std::string();
        if (type == "GameplayConfig")
        {
            RegisterFile<GameplayConfig>(path);
        }
        else if (type == "AssetsConfig")
        {
            RegisterFile<AssetsConfig>(path);
        }
    }
}

}
