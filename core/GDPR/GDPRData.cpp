/*
 * Builds the consent texts from JSON, either given directly or loaded as a text resource. Load
 * hands the text to FromJson, which copies the strings out of the decoded document, so the result
 * does not depend on the document's lifetime.
 */
#include "core/GDPR/GDPRData.h"

#include "backend/Dynamic.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace QVGDPR::GDPR
{

namespace
{

std::string Text(const Dynamic& table, const char* key)
{
    return std::string(table[key].AsString());
}

}

std::optional<GDPRData> GDPRData::FromJson(const std::string& text)
{
    bool success = false;
    const Dynamic document = QVCore::Utils::JsonSerializer::JsonDecode(text, success);
    // Both tests are needed: a bare number such as 5 is valid JSON but has no keys to read.
    if (!success || !document.IsTable())
    {
        return std::nullopt;
    }
    GDPRData data;
    data.revokeConsentIosKey = Text(document, "revokeConsentIosKey");
    data.revokeConsentAndroidKey = Text(document, "revokeConsentAndroidKey");
    data.titleKey = Text(document, "titleKey");
    data.footerKey = Text(document, "footerKey");
    data.version = Text(document, "version");
    data.acceptButton = Text(document, "acceptButton");
    data.privacyPolicyVersion = Text(document, "privacyPolicyVersion");
    const Dynamic& links = document["bodyLinks"];
    for (std::size_t i = 0; i < links.Size(); ++i)
    {
        const Dynamic* entry = links.At(i);
        // An entry that is not a table is skipped, not kept as a blank, so positions in bodyLinks
        // can differ from those in the JSON.
        if (entry != nullptr && entry->IsTable())
        {
            data.bodyLinks.push_back({Text(*entry, "bodyKey"), Text(*entry, "linkKey"), Text(*entry, "link")});
        }
    }
    return data;
}

std::optional<GDPRData> GDPRData::Load(const std::string& resourcePath)
{
    // Checked before the resources are used, so loading without an application gives an empty
    // result.
    if (Platform::Application::Current() == nullptr)
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath);
    return text ? FromJson(*text) : std::nullopt;
}

}
