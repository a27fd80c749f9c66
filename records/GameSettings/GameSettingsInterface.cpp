/*
 * Passes on the document of the scene's settings asset, tolerating an unset asset.
 */
#include "records/GameSettings/GameSettingsInterface.h"

namespace QVGameSettings::Interface
{

std::shared_ptr<GameSettings::GameSettings> GameSettingsInterface::GetGameSettings() const
{
    return m_gameSettingsScriptable ? m_gameSettingsScriptable->gameSettings : nullptr;
}

}
