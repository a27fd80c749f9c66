/*
 * Answers device questions on Android through static calls on two platform classes, one for
 * keyboards, language and country, the other for storage permission. Each class handle is looked
 * up on first use and kept in a member, as is the keyboard list, while language, country and
 * permission are asked for anew on each call.
 */
#include "core/Device/AndroidDeviceSettings.h"

#include <algorithm>
#include <optional>

#include "core/Device/CultureNames.h"

namespace QVCore::Utils
{

std::vector<DeviceSettings::InstalledKeyboard> AndroidDeviceSettings::GetKeyboards()
{
    if (m_keyboardsMade)
    {
        return m_keyboards;
    }
    // Set before the list is filled, so an empty result counts as made too. Keyboards added on the
    // device later do not show up in this object.
    m_keyboardsMade = true;
    const std::int32_t count = Platform::NativeInt(Location().CallStatic("GetNumKeyboards"));
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::string tag = Platform::NativeString(Location().CallStatic("GetKeyboardLanguage", {i}));
        // Brings tags such as "en_US" to the hyphenated form "en-US" before the culture lookup.
        std::replace(tag.begin(), tag.end(), '_', '-');
        if (tag.empty())
        {
            continue;
        }
        // An unknown culture is skipped rather than failing the whole list.
        if (std::optional<std::string> name = CultureNames::NeutralNativeName(tag))
        {
            m_keyboards.push_back(InstalledKeyboard{tag, std::move(*name)});
        }
    }
    return m_keyboards;
}

std::string AndroidDeviceSettings::GetLanguageCode()
{
    return LanguageIdFromTag(Platform::NativeString(Location().CallStatic("GetLanguageCode")));
}

// Keeps at most the first two parts of a tag and joins them with '_': "en-US" becomes "en_US" and
// "sr-Latn-RS" becomes "sr_Latn". Chinese is reduced to its script first, so "zh-Hant-TW" gives
// "zh_Hant". A tag without a hyphen is returned unchanged.
std::string AndroidDeviceSettings::LanguageIdFromTag(const std::string& tag)
{
    if (tag.find("zh") != std::string::npos)
    {
        return tag.find("Hant") != std::string::npos ? "zh_Hant" : "zh_Hans";
    }
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos)
    {
        return tag;
    }
    const std::size_t second = tag.find('-', dash + 1);
    // For "sr-Latn-RS" the hyphens are at 2 and 7, so the second part starts at 3 and has 7 - 2 -
    // 1 = 4 characters.
    return tag.substr(0, dash) + "_" + tag.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
}

void AndroidDeviceSettings::RequestProductLocale(const std::string& productID)
{
    SendRecievedCountryCodeEvent(Platform::NativeString(Location().CallStatic("GetCountry")));
}

void AndroidDeviceSettings::RequestStoragePermision(const std::string& title, const std::string& body,
                                                    const std::string& okay)
{
    Permissions().CallStatic("RequestWriteExternalStoragePermission", {title, body, okay});
}

bool AndroidDeviceSettings::HasStoragePermission()
{
    return Platform::NativeBool(Permissions().CallStatic("CheckWriteExternalPermission"));
}

std::string AndroidDeviceSettings::GetRegion()
{
    return Platform::NativeString(Location().CallStatic("GetCountry"));
}

const Platform::NativeClass& AndroidDeviceSettings::Location()
{
    // The lookup is repeated on the next call for as long as the handle tests false.
    if (!m_locationClass)
    {
        m_locationClass = Platform::NativeClass::Find(DEVICE_LOCATION_CLASS);
    }
    return m_locationClass;
}

const Platform::NativeClass& AndroidDeviceSettings::Permissions()
{
    if (!m_permissionsClass)
    {
        m_permissionsClass = Platform::NativeClass::Find(DEVICE_PERMISSIONS_CLASS);
    }
    return m_permissionsClass;
}

}
