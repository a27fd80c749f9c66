/*
 * Resolves the vendor id afresh on each call to get: a connected store is asked first, then the id
 * is derived from the device or generated, and handed to the store. Nothing is cached in memory,
 * so a generated id lasts beyond one call through the store alone.
 */
#include "core/Utils/VendorID.h"

#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceProfile.h"
#include "platform/engine/Application.h"

#include <array>
#include <charconv>
#include <random>

namespace QVCore::Utils
{
namespace
{

std::string DeviceUniqueIdentifier()
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        return app->Service<Platform::DeviceInfo>().DeviceUniqueIdentifier();
    }
    return Platform::DeviceInfo().DeviceUniqueIdentifier();
}

double RandomUnitValue()
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        return app->RandomValue();
    }
    std::random_device device;
    return std::uniform_real_distribution<double>(0.0, 1.0)(device);
}

// The shortest text that reads back as the same double.
std::string ShortestText(double value)
{
    // The shortest form of a double needs at most 24 characters, so 32 suffice; to_chars writes no
    // terminator, hence the length from result.ptr.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}

void VendorID::SetStore(ReadStoredId read, WriteStoredId write)
{
    // Half a pair also disconnects any pair set earlier.
    if (!read || !write)
    {
        ClearStore();
        return;
    }
    s_read = std::move(read);
    s_write = std::move(write);
}

void VendorID::ClearStore()
{
    s_read = nullptr;
    s_write = nullptr;
}

std::string VendorID::get()
{
    const bool hasStore = s_read && s_write;
    if (hasStore)
    {
        if (std::optional<std::string> stored = s_read())
        {
            return *std::move(stored);
        }
    }
    const std::string deviceId = DeviceUniqueIdentifier();
    std::string vendorId;
    if (deviceId != Platform::DeviceProfile::UNKNOWN_IDENTIFIER)
    {
        vendorId = Encryption::CalculateMD5Hash(deviceId);
    }
    else
    {
        // At 1700000000000 ms with a random value of 0.25, the text hashed is "17000000000000.25".
        const std::string seed = std::to_string(TimeUtils::GetEpochTimeMills()) + ShortestText(RandomUnitValue());
        vendorId = std::string(GENERATED_ID_PREFIX) + Encryption::CalculateMD5Hash(seed);
    }
    if (hasStore)
    {
        s_write(vendorId);
    }
    return vendorId;
}

}
