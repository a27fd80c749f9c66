/*
 * Builds the device profile in layers: the defaults, then the facts this machine yields, then a
 * unique identifier hashed from its machine-id file. SetProfile swaps the whole profile and
 * derives only an empty identifier again, so the other machine facts are not reread. The language
 * and permission queries work from the stored profile alone.
 */
#include "platform/device/DeviceInfo.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace Platform
{
namespace
{

// Tried in this order; the first file that yields an identifier wins.
constexpr const char* MACHINE_ID_FILES[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

// 64-bit FNV-1a over the salt followed by the text, as one run of bytes. The multiplication wraps
// modulo 2^64, as the hash intends.
std::uint64_t Fnv1a64(std::string_view salt, std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::string_view part : {salt, text})
    {
        // Unsigned, because a negative char would be sign-extended and disturb the upper bits of
        // the hash.
        for (unsigned char c : part)
        {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Text of white space alone ends here, since substr would throw on npos.
    if (first == std::string::npos)
    {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string ProcessorName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line))
    {
        // A search limited to position 0 tests for a prefix. The first matching line with a colon
        // gives the name, so further processors are not read.
        if (line.rfind("model name", 0) == 0)
        {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                return Trim(line.substr(colon + 1));
            }
        }
    }
    return {};
}

// Each fact is written only after a successful reading, so a failed one leaves the profile's
// default.
void FillFromMachine(DeviceProfile& profile)
{
    utsname names{};
    if (::uname(&names) == 0)
    {
        profile.operatingSystem = std::string(names.sysname) + " " + names.release;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageBytes = ::sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1, which the unsigned casts below would turn into a huge size.
    if (pages > 0 && pageBytes > 0)
    {
        // For example, 4194304 pages of 4096 bytes give 16384 MB.
        const std::uint64_t megabytes =
            static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes) / (1024u * 1024u);
        if (megabytes > 0 && megabytes <= INT32_MAX)
        {
            profile.systemMemoryMB = static_cast<int32_t>(megabytes);
        }
    }
    // Zero means that the library cannot tell the count.
    if (const unsigned count = std::thread::hardware_concurrency(); count > 0)
    {
        profile.processorCount = static_cast<int32_t>(count);
    }
    if (std::string name = ProcessorName(); !name.empty())
    {
        profile.processor = std::move(name);
    }
}

std::string MachineIdentifier()
{
    for (const char* file : MACHINE_ID_FILES)
    {
        std::string id = DeviceInfo::IdentifierFromMachineIdFile(file);
        if (id != DeviceProfile::UNKNOWN_IDENTIFIER)
        {
            return id;
        }
    }
    return DeviceProfile::UNKNOWN_IDENTIFIER;
}

}

// The application is not used, so both constructors build the same profile.
DeviceInfo::DeviceInfo(Application&) : DeviceInfo() {}

DeviceInfo::DeviceInfo()
{
    FillFromMachine(m_profile);
    m_profile.deviceUniqueIdentifier = MachineIdentifier();
}

void DeviceInfo::SetProfile(DeviceProfile profile)
{
    m_profile = std::move(profile);
    // Tests the stored member, because the parameter has been moved from. A supplied "n/a" is not
    // empty and stays.
    if (m_profile.deviceUniqueIdentifier.empty())
    {
        m_profile.deviceUniqueIdentifier = MachineIdentifier();
    }
}

// Ignores the language tag: "zh" and "TW" give "zh_TW" even when the tag is "zh-Hant-TW".
std::string DeviceInfo::LanguageId() const
{
    if (m_profile.country.empty())
    {
        return m_profile.languageCode;
    }
    return m_profile.languageCode + "_" + m_profile.country;
}

std::string DeviceInfo::LanguageTag() const
{
    if (!m_profile.languageTag.empty())
    {
        return m_profile.languageTag;
    }
    if (m_profile.country.empty())
    {
        return m_profile.languageCode;
    }
    return m_profile.languageCode + "-" + m_profile.country;
}

bool DeviceInfo::IsPermissionGranted(std::string_view permission) const
{
    // find leaves an unlisted permission out of the map, where operator[] would add it.
    const auto found = m_profile.permissions.find(permission);
    return found != m_profile.permissions.end() && found->second;
}

void DeviceInfo::SetPermissionGranted(const std::string& permission, bool granted)
{
    m_profile.permissions[permission] = granted;
}

std::string DeviceInfo::IdentifierFromMachineIdFile(const std::filesystem::path& machineIdFile)
{
    std::ifstream file(machineIdFile);
    std::string line;
    if (!file || !std::getline(file, line))
    {
        return DeviceProfile::UNKNOWN_IDENTIFIER;
    }
    const std::string id = Trim(line);
    if (id.empty())
    {
        return DeviceProfile::UNKNOWN_IDENTIFIER;
    }
    // Salted so that the result is this app's id for the machine, not the machine's id itself.
    char hex[33];
    // Each hash fills 16 digits, and the buffer's last byte holds the terminator. Changing either
    // salt changes the identifier on every machine, and with it the advertising identifier derived
    // from it.
    std::snprintf(hex, sizeof hex, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a64("qvplatform.device.unique-id.a", id)),
                  static_cast<unsigned long long>(Fnv1a64("qvplatform.device.unique-id.b", id)));
    return hex;
}

}
