/*
 * Turns JSON text into a settings asset and shares it by resource path through the engine's
 * resources. Load asks the engine first; on a miss it registers a factory that reads the text and
 * passes it to FromJson, then asks again to obtain the factory's result.
 */
#include "records/GameSettings/GameSettingsScriptable.h"

#include <optional>
#include <utility>

#include "backend/JSON.h"
#include "core/Debugging/PlatformLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace QVGameSettings::GameSettings
{

std::shared_ptr<GameSettingsScriptable> GameSettingsScriptable::FromJson(std::string_view text)
{
    bool success = false;
    Dynamic decoded = QVServer::JSON::JsonDecode(text, success);
    Dynamic::Table* table = decoded.AsTable();
    // Both tests are needed: the text `5` is valid JSON but holds no table.
    if (!success || table == nullptr)
    {
        return nullptr;
    }
    auto asset = std::make_shared<GameSettingsScriptable>();
    asset->gameSettings = std::make_shared<GameSettings>();
    // The table is moved out of `decoded`, so neither may be read after this.
    asset->gameSettings->ParseResponse(std::make_shared<const Dynamic::Table>(std::move(*table)), true);
    return asset;
}

std::shared_ptr<GameSettingsScriptable> GameSettingsScriptable::Load(const std::string& resourcePath)
{
    if (Platform::Application::Current() == nullptr)
    {
        return nullptr;
    }
    if (auto loaded = Platform::Resources::LoadAsset<GameSettingsScriptable>(resourcePath))
    {
        return loaded;
    }
    // First use in this application: the asset is made from its text and cached by the engine.
    Platform::Resources::RegisterAsset<GameSettingsScriptable>(
        resourcePath, [resourcePath]() -> std::shared_ptr<GameSettingsScriptable> {
            const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath);
            // A missing text returns null silently, since an app may have no default document;
            // only text that exists but cannot be used is logged.
            if (!text)
            {
                return nullptr;
            }
            std::shared_ptr<GameSettingsScriptable> asset = FromJson(*text);
            if (!asset)
            {
                QVCore::Debugging::PlatformLog("GameSettingsScriptable: \"" + resourcePath +
                                               "\" is not a settings document");
            }
            return asset;
        });
    return Platform::Resources::LoadAsset<GameSettingsScriptable>(resourcePath);
}

}
