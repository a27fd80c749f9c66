/*
 * Settles the advertising identifier when it is set and masks it only when it is read.
 * Construction and later resets share one path, which stores a non-empty text as given and
 * otherwise shapes 32 hex digits into the dashed form.
 */
#include "platform/device/AdvertisingIdentifier.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"

namespace Platform
{
namespace
{

std::string FormatIdentifier(const std::string& hex32)
{
    return hex32.substr(0, 8) + "-" + hex32.substr(8, 4) + "-" + hex32.substr(12, 4) + "-" + hex32.substr(16, 4) +
           "-" + hex32.substr(20, 12);
}

bool IsHex32(const std::string& text)
{
    // An unknown machine's "n/a" fails here, which sends SetIdentifier to the random source.
    if (text.size() != 32)
    {
        return false;
    }
    for (char c : text)
    {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = c >= 'a' && c <= 'f';
        if (!digit && !letter)
        {
            return false;
        }
    }
    return true;
}

// A version-4 identifier from the application's seeded random source.
std::string RandomIdentifier(Application& app)
{
    // Separate statements fix the draw order, which function arguments would leave unspecified.
    // The masks below make hex digit 13 a 4 and digit 17 one of 8, 9, a or b.
    const std::uint64_t high = app.Random()();
    const std::uint64_t low = app.Random()();
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx",
                  static_cast<unsigned long long>((high & 0xffffffffffff0fffull) | 0x0000000000004000ull),
                  static_cast<unsigned long long>((low & 0x3fffffffffffffffull) | 0x8000000000000000ull));
    return hex;
}

}

AdvertisingIdentifier::AdvertisingIdentifier(Application& app) : m_app(app)
{
    const DeviceProfile& profile = app.Service<DeviceInfo>().Profile();
    m_trackingEnabled = profile.advertisingTrackingEnabled;
    SetIdentifier(profile.advertisingIdentifier);
}

std::string AdvertisingIdentifier::Identifier() const
{
    // The stored value stays untouched, so allowing tracking again brings the same identifier
    // back.
    return m_trackingEnabled ? m_identifier : ZERO_IDENTIFIER;
}

void AdvertisingIdentifier::SetIdentifier(std::string identifier)
{
    if (!identifier.empty())
    {
        m_identifier = std::move(identifier);
        return;
    }
    const std::string& unique = m_app.Service<DeviceInfo>().DeviceUniqueIdentifier();
    m_identifier = FormatIdentifier(IsHex32(unique) ? unique : RandomIdentifier(m_app));
}

}
