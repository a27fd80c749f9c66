#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "records/GameSettings/GameSettings.h"

namespace QVGameSettings::GameSettings
{

class GameSettingsScriptableBase
{
public:
    virtual ~GameSettingsScriptableBase() = default;
};

// The offline default settings document, delivered with the app as a JSON data asset: the
// document's own JSON (as the back end would answer it), read through the same mappings as an
// answer, so a key means the same offline and online. The settings manager takes `gameSettings` as
// the document in force until the first answer or cache hit. Main thread only.
class GameSettingsScriptable : public GameSettingsScriptableBase
{
public:
    // The resource path of the default document that the game's start-up scene sets.
    static constexpr std::string_view DEFAULT_RESOURCE_PATH = "Configs/DefaultGameSettings";

    // The document of JSON text; null when the text is not one JSON object.
    static std::shared_ptr<GameSettingsScriptable> FromJson(std::string_view text);
    // The data asset at resourcePath for the current application, made on first use and then
    // shared; null without an application, when no such text asset exists or when it is not one
    // JSON object (logged: it is a content fault).
    static std::shared_ptr<GameSettingsScriptable> Load(const std::string& resourcePath);

    // Never null in an asset made by FromJson or Load.
    std::shared_ptr<GameSettings> gameSettings;
};

}
