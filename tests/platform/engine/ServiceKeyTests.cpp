/*
 * Checks that application services are keyed by type and not by type name: two structs called
 * Registration, in separate unnamed namespaces, must keep their own markers, 1 and 2.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "tests/support/TestApp.h"

int ServiceKeyOtherFileMarker(Platform::Application& app);

namespace {

struct Registration {
    explicit Registration(Platform::Application&) {}
    int marker = 1;
};

TEST(ServiceKeyTest, SameNamedTypesOfTwoFilesAreTwoServices)
{
    TestSupport::TestApp app;
    EXPECT_EQ(app->Service<Registration>().marker, 1);
    EXPECT_EQ(ServiceKeyOtherFileMarker(app.App()), 2);
    EXPECT_EQ(app->Service<Registration>().marker, 1);
    EXPECT_NE(static_cast<void*>(app->FindService<Registration>()), nullptr);
}

}
