#pragma once

#include <optional>
#include <string>

namespace QVLocalisation::Localisation
{

// The key memory of a localised label: a key is looked up through `Zazoruze.Localisation` once,
// and asking again for the key last looked up changes nothing. A request made while no
// localisation service is registered is not remembered, so the next request for the same key
// looks it up again. Main thread only.
class TextKeyLookup
{
public:
    // The text to show for the key, or nullopt when nothing is to change: the key is the one
    // last looked up, or there is no localisation service yet (the request then stays pending).
    std::optional<std::string> Lookup(const std::string& key);

    // The last request found no localisation service.
    bool IsPending() const { return m_pending; }
    const std::string& PreviousKey() const { return m_prevStringKey; }

private:
    std::string m_prevStringKey;
    bool m_pending = false;
};

}
