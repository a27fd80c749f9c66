#pragma once

#include <optional>
#include <string>
#include <vector>

namespace QVGDPR::GDPR
{

// The consent texts and their version, a data asset read from JSON by resource path. Keys are
// localisation keys; `version` is the consent id of the current terms: raising it asks every
// regulated player again.
struct GDPRData
{
    static constexpr const char* DEFAULT_PATH = "GDPR/GDPRData";

    struct BodyLink
    {
        std::string bodyKey;  // empty: no body text for this entry
        std::string linkKey;  // empty: no link for this entry
        std::string link;     // address opened when the link is pressed
    };

    std::string revokeConsentIosKey;
    std::string revokeConsentAndroidKey;
    std::string titleKey;
    std::string footerKey;
    std::vector<BodyLink> bodyLinks;
    std::string version;
    std::string acceptButton;
    std::string privacyPolicyVersion;

    // The asset at the resource path; none without an application, a file or a JSON table.
    static std::optional<GDPRData> Load(const std::string& resourcePath);
    static std::optional<GDPRData> FromJson(const std::string& text);
};

}
