/*
 * Looks a key up once and remembers it.
 */
#include "core/Localisation/TextKeyLookup.h"

#include "core/Zazoruze.h"

namespace QVLocalisation::Localisation
{

std::optional<std::string> TextKeyLookup::Lookup(const std::string& key)
{
    // The remembered key starts out empty, so a first request for an empty key also counts as
    // unchanged.
    if (key == m_prevStringKey)
    {
        return std::nullopt;
    }
    QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    m_pending = localisation == nullptr;
    if (m_pending)
    {
        return std::nullopt;
    }
    m_prevStringKey = key;
    return localisation->GetLocalisedString(key);
}

}
