#include "core/Utils/VendorID.h"

#include "core/CoreTestApp.h"
#include "core/Utils/Encryption.h"
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace
{

using QVCore::Utils::Encryption;
using QVCore::Utils::VendorID;

constexpr std::int64_t NOW_MS = 1'650'000'000'123;
constexpr std::uint64_t SEED = 42;

Platform::ApplicationConfig SeededConfig()
{
    Platform::ApplicationConfig config;
    config.epochMillisecondsClock = [] { return NOW_MS; };
    config.randomSeed = SEED;
    return config;
}

class VendorIDTest : public ::testing::Test
{
protected:
    void SetUp() override { VendorID::ClearStore(); }
    void TearDown() override { VendorID::ClearStore(); }

    void ConnectStore()
    {
        VendorID::SetStore([this] { return m_stored; },
                           [this](const std::string& id) {
                               m_stored = id;
                               m_writes.push_back(id);
                           });
    }

    void SetDeviceIdentifier(const std::string& identifier)
    {
        Platform::DeviceProfile profile = m_app.App().Service<Platform::DeviceInfo>().Profile();
        profile.deviceUniqueIdentifier = identifier;
        m_app.App().Service<Platform::DeviceInfo>().SetProfile(profile);
    }

    CoreTest::TestApp m_app{SeededConfig()};
    std::optional<std::string> m_stored;
    std::vector<std::string> m_writes;
};

TEST_F(VendorIDTest, DeviceIdentifierGivesItsMd5AndIsStored)
{
    SetDeviceIdentifier("0123456789abcdef0123456789abcdef");
    ConnectStore();
    const std::string expected = Encryption::CalculateMD5Hash("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(VendorID::get(), expected);
    EXPECT_EQ(m_writes, std::vector<std::string>{expected});
}

TEST_F(VendorIDTest, StoredIdIsReturnedUnchangedEvenWhenTheDeviceChanges)
{
    SetDeviceIdentifier("first-device");
    ConnectStore();
    const std::string first = VendorID::get();
    SetDeviceIdentifier("second-device");
    EXPECT_EQ(VendorID::get(), first);
    EXPECT_EQ(VendorID::get(), first);
    EXPECT_EQ(m_writes.size(), 1u);

    m_stored = "stored-elsewhere";
    EXPECT_EQ(VendorID::get(), "stored-elsewhere");
}

TEST_F(VendorIDTest, WithoutDeviceIdentifierTheIdIsMadeFromTimeAndRandom)
{
    SetDeviceIdentifier("n/a");
    ConnectStore();
    const std::string id = VendorID::get();

    // The same seed gives the same random value the id was made from.
    CoreTest::TestApp twin(SeededConfig());
    const double random = twin.App().RandomValue();
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, random).ptr;
    const std::string expected = "com.quorvin.gorsedale:" +
                                 Encryption::CalculateMD5Hash(std::to_string(NOW_MS) + std::string(buffer, end));
    EXPECT_EQ(id, expected);
    EXPECT_EQ(m_stored, expected);
}

TEST_F(VendorIDTest, WithoutStoreNothingIsKeptAndTheIdIsStillMade)
{
    SetDeviceIdentifier("device");
    EXPECT_EQ(VendorID::get(), Encryption::CalculateMD5Hash("device"));

    VendorID::SetStore([] { return std::optional<std::string>("ignored"); }, nullptr);
    EXPECT_EQ(VendorID::get(), Encryption::CalculateMD5Hash("device"));
}

}
