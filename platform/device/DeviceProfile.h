#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform
{

// Facts about the device the app runs on. The defaults describe a desktop; a host fills the
// fields from its own device profile, and DeviceInfo fills the machine-dependent ones it can read.
struct DeviceProfile
{
    static constexpr const char* UNKNOWN_IDENTIFIER = "n/a";

    std::string model = "Desktop";
    std::string operatingSystem = "Linux";  // free text, as shown in reports
    int32_t systemMemoryMB = 8192;          // installed memory, megabytes, > 0
    std::string processor = "Desktop CPU";  // free text
    int32_t processorCount = 4;             // logical processors, >= 1
    std::string languageCode = "en";        // ISO 639-1, lower case
    std::string country = "GB";             // ISO 3166-1 alpha-2, upper case
    // The language tag as the device reports it ("pt-BR", "zh-Hant-TW"); empty = the language
    // code and the country joined by "-".
    std::string languageTag;
    std::vector<std::string> keyboardLanguages = {"en_GB"};  // language ids, "en_GB" style
    int32_t screenWidthPx = 1920;           // pixels, > 0
    int32_t screenHeightPx = 1080;          // pixels, > 0
    float dpi = 96.0f;                      // dots per inch, > 0
    std::string deviceUniqueIdentifier;     // empty = derive from the machine (DeviceInfo)
    // The advertising identifier in the 36-character form; empty = derived from the unique
    // identifier (AdvertisingIdentifier).
    std::string advertisingIdentifier;
    bool advertisingTrackingEnabled = true;  // the user allows tracking by that identifier
    // Runtime permissions by their platform names, true when granted.
    std::map<std::string, bool, std::less<>> permissions = {{"android.permission.WRITE_EXTERNAL_STORAGE", true}};
};

}
