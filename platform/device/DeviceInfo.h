#pragma once

#include "platform/device/DeviceProfile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform
{

class Application;

// The device facts of the running app. It starts from the desktop defaults of DeviceProfile, with
// the operating system, memory and processor count read from this machine where it allows; the
// host or a test replaces the whole profile with SetProfile. Main thread only.
class DeviceInfo
{
public:
    explicit DeviceInfo(Application& app);
    // The desktop defaults completed from this machine.
    DeviceInfo();

    const DeviceProfile& Profile() const { return m_profile; }
    // Replaces every fact; an empty unique identifier is derived from the machine again.
    void SetProfile(DeviceProfile profile);

    // Stable for this machine and this app, and never the machine's own id (which other
    // programs can read): 32 lower-case hex digits derived from it, or "n/a" when there is none.
    const std::string& DeviceUniqueIdentifier() const { return m_profile.deviceUniqueIdentifier; }
    const std::string& LanguageCode() const { return m_profile.languageCode; }
    const std::string& Country() const { return m_profile.country; }
    // "en_GB" style; the language code alone when the country is empty.
    std::string LanguageId() const;
    // The profile's language tag; without one, "en-GB" style (the language code alone when the
    // country is empty).
    std::string LanguageTag() const;

    // False for a permission the profile does not list.
    bool IsPermissionGranted(std::string_view permission) const;
    void SetPermissionGranted(const std::string& permission, bool granted);

    // The identifier derived from the contents of a machine-id file (first line, surrounding
    // white space ignored); "n/a" when the file is unreadable or empty. Any thread.
    static std::string IdentifierFromMachineIdFile(const std::filesystem::path& machineIdFile);

private:
    DeviceProfile m_profile;
};

}
