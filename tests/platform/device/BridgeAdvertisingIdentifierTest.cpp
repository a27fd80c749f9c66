/*
 * Checks which advertising identifier an application answers for a given device profile. Each case
 * writes the profile before it asks for the identifier, so the answer rests on the unique
 * identifier, the given identifier and the tracking flag set there. The flag is applied at
 * reading, so one application can answer differently once tracking is switched on.
 */
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/TestApp.h"

namespace
{

using Platform::AdvertisingIdentifier;

void UseProfile(TestSupport::TestApp& app, const std::string& uniqueId, const std::string& advertisingId, bool tracking)
{
    // SetProfile replaces the whole profile, so a copy is edited to keep the other facts.
    Platform::DeviceProfile profile = app->Service<Platform::DeviceInfo>().Profile();
    profile.deviceUniqueIdentifier = uniqueId;
    profile.advertisingIdentifier = advertisingId;
    profile.advertisingTrackingEnabled = tracking;
    app->Service<Platform::DeviceInfo>().SetProfile(profile);
}

const std::regex IDENTIFIER_FORM("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

TEST(BridgeAdvertisingIdentifierTest, DerivedFromTheUniqueIdentifierInTheStandardForm)
{
    TestSupport::TestApp app;
    UseProfile(app, "0123456789abcdef0123456789abcdef", "", true);
    EXPECT_EQ(app->Service<AdvertisingIdentifier>().Identifier(), "01234567-89ab-cdef-0123-456789abcdef");
}

TEST(BridgeAdvertisingIdentifierTest, WithoutAUsableUniqueIdentifierOneIsDrawnFromTheSeededSource)
{
    // Both runs build a like application, so the seeded draw has to repeat; the first answer is
    // kept for comparison.
    std::string first;
    for (int run = 0; run < 2; ++run)
    {
        TestSupport::TestApp app;
        UseProfile(app, "n/a", "", true);
        const std::string id = app->Service<AdvertisingIdentifier>().Identifier();
        EXPECT_TRUE(std::regex_match(id, IDENTIFIER_FORM)) << id;
        // Index 14 follows 8 digits, a dash, 4 digits and a dash: the version digit of a UUID.
        EXPECT_EQ(id[14], '4');
        if (run == 0)
        {
            first = id;
        }
        else
        {
            EXPECT_EQ(id, first);
        }
    }
}

TEST(BridgeAdvertisingIdentifierTest, ReadsAsZerosWhileTrackingIsNotAllowed)
{
    TestSupport::TestApp app;
    UseProfile(app, "n/a", "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee", false);
    AdvertisingIdentifier& identifier = app->Service<AdvertisingIdentifier>();

    EXPECT_FALSE(identifier.IsTrackingEnabled());
    EXPECT_EQ(identifier.Identifier(), AdvertisingIdentifier::ZERO_IDENTIFIER);
    identifier.SetTrackingEnabled(true);
    EXPECT_EQ(identifier.Identifier(), "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
}

}
