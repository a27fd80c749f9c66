/*
 * Checks that an application hands out the same DeviceInfo on repeated requests, with the unique
 * identifier a separately built one also gives.
 */
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace
{

TEST(DeviceServiceTest, OneDeviceInfoPerApplication)
{
    TestSupport::TestApp app;
    Platform::DeviceInfo& device = app->Service<Platform::DeviceInfo>();
    EXPECT_EQ(&device, &app->Service<Platform::DeviceInfo>());
    EXPECT_EQ(device.DeviceUniqueIdentifier(), Platform::DeviceInfo().DeviceUniqueIdentifier());
}

}
