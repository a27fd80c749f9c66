/*
 * Forwards text requests to the LocalisationManager that Initialise creates. Two answers come
 * before it: the debug text while the test flag is set, and the missing-key text or an empty
 * result while there is no manager. Count, GetAll and Contains ignore the debug flag, so array
 * sizes and key tests stay real while it is on.
 */
#include "core/Localisation/TextManager.h"

#include "core/Zazoruze.h"

namespace QVLocalisation::Localisation
{

void TextManager::Initialise()
{
    // Calling this again replaces the manager and drops its loaded tables; a pointer taken earlier
    // from GetLocalisationManager is then dangling.
    m_localisationManager = std::make_unique<LocalisationManager>();
    m_localisationManager->Initialize();
    InitializeInGame();
}

void TextManager::InitializeInGame()
{
    if (!m_localisationManager)
    {
        return;
    }
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    // Without a core the code is empty, and the choice is left to SetLanguage's own fallback.
    m_localisationManager->SetLanguage(core != nullptr ? core->DeviceGetLanguageCode() : std::string());
}

std::string TextManager::Get(std::string_view key) const
{
    // Tested before the manager, so the debug text also shows before Initialise.
    if (DEBUG_TEST_MISSING_STRINGS)
    {
        return std::string(DEBUG_MISSING_STRING_TEXT);
    }
    return m_localisationManager ? m_localisationManager->GetString(key)
                                 : std::string(LocalisationManager::FALLBACK_TEXT);
}

std::string TextManager::Get(std::string_view key, std::int32_t index) const
{
    if (DEBUG_TEST_MISSING_STRINGS)
    {
        return std::string(DEBUG_MISSING_STRING_TEXT);
    }
    return m_localisationManager ? m_localisationManager->GetArrayEntry(key, index)
                                 : std::string(LocalisationManager::FALLBACK_TEXT);
}

std::string TextManager::GetRandom(std::string_view arrayKey) const
{
    if (DEBUG_TEST_MISSING_STRINGS)
    {
        return std::string(DEBUG_MISSING_STRING_TEXT);
    }
    return m_localisationManager ? m_localisationManager->GetArrayRandomEntry(arrayKey)
                                 : std::string(LocalisationManager::FALLBACK_TEXT);
}

std::int32_t TextManager::Count(std::string_view key) const
{
    return m_localisationManager ? m_localisationManager->GetArrayCount(key) : 0;
}

std::vector<std::string> TextManager::GetAll(std::string_view key) const
{
    return m_localisationManager ? m_localisationManager->GetArray(key) : std::vector<std::string>();
}

bool TextManager::Contains(std::string_view key) const
{
    return m_localisationManager && m_localisationManager->ContainsKey(key);
}

}
