#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Localisation/LocalisationManager.h"

namespace QVLocalisation::Localisation
{

// The localisation service, registered as `Zazoruze.Localisation`: player-facing texts by dotted
// key ("SettingsScreen.EmailBody") in the language chosen once at start-up from the device's
// language code. Before `Initialise` every lookup gives the missing-key text. Main thread only.
class TextManager
{
public:
    // While set, every text lookup gives DEBUG_MISSING_STRING_TEXT, so unlocalised labels stand out.
    static inline bool DEBUG_TEST_MISSING_STRINGS = false;
    static constexpr std::string_view DEBUG_MISSING_STRING_TEXT = "_0_";

    // Makes the localisation manager and runs InitializeInGame.
    void Initialise();
    // Chooses the language from `Zazoruze.Core.DeviceGetLanguageCode()` (falling back to "en").
    void InitializeInGame();

    std::string Get(std::string_view key) const;
    // An entry of the text array under the key.
    std::string Get(std::string_view key, std::int32_t index) const;
    std::string GetRandom(std::string_view arrayKey) const;
    std::int32_t Count(std::string_view key) const;
    std::vector<std::string> GetAll(std::string_view key) const;
    bool Contains(std::string_view key) const;

    // Null before Initialise.
    LocalisationManager* GetLocalisationManager() const { return m_localisationManager.get(); }

private:
    std::unique_ptr<LocalisationManager> m_localisationManager;
};

}
