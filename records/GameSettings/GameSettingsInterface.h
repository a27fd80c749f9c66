#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "records/GameSettings/GameSettingsScriptable.h"

namespace QVGameSettings::Interface
{

// The scene component through which the settings manager finds the offline default document. The
// scene sets the asset; the start-up component hands this component to the manager, which reads
// it once, on the main thread, while it initialises.
class GameSettingsInterface : public Platform::Component
{
public:
    void SetGameSettingsScriptable(std::shared_ptr<GameSettings::GameSettingsScriptable> scriptable)
    {
        m_gameSettingsScriptable = std::move(scriptable);
    }

    // The asset's document, or null when no asset is set.
    std::shared_ptr<GameSettings::GameSettings> GetGameSettings() const;

private:
    std::shared_ptr<GameSettings::GameSettingsScriptable> m_gameSettingsScriptable;
};

}
