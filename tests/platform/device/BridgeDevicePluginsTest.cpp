/*
 * Calls native classes by name through the bridge and checks that the desktop plugins answer from
 * the application's own services. Facts go in through the device profile, the permission service
 * or a registered method, and come back as a NativeValue that may hold text, a number, a flag or
 * nothing. The bridge also keeps a record of calls and lookups, which several cases read back. The
 * last case follows a class handle across two applications.
 */
#include "platform/device/DesktopPlugins.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/HapticFeedback.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/Permissions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestApp.h"

namespace
{

using Platform::DesktopPlugins;
using Platform::NativeArguments;
using Platform::NativeBridge;
using Platform::NativeClass;
using Platform::NativeValue;

constexpr std::string_view LOCATION = DesktopPlugins::DEVICE_LOCATION_CLASS;
constexpr std::string_view PERMISSIONS = DesktopPlugins::DEVICE_PERMISSIONS_CLASS;

class BridgeDevicePluginsTest : public ::testing::Test
{
protected:
    // Edits a copy and writes it back, so facts the change does not touch keep their values.
    void SetProfile(const std::function<void(Platform::DeviceProfile&)>& change)
    {
        Platform::DeviceProfile profile = m_app->Service<Platform::DeviceInfo>().Profile();
        change(profile);
        m_app->Service<Platform::DeviceInfo>().SetProfile(profile);
    }

    TestSupport::TestApp m_app;
    NativeBridge& m_bridge = m_app->Service<NativeBridge>();
};

struct LanguageCase
{
    std::string languageCode;
    std::string country;
    std::string languageTag;
    std::string expected;
};

TEST_F(BridgeDevicePluginsTest, LocationAnswersLanguageTagAndCountryFromTheProfile)
{
    // An empty tag makes the answer from code and country: "en" and "GB" give "en-GB", and "fr"
    // without a country stays "fr". A given tag wins, so "zh-Hant-TW" keeps its script part.
    const std::vector<LanguageCase> cases = {
        {"en", "GB", "", "en-GB"},
        {"pt", "BR", "", "pt-BR"},
        {"fr", "", "", "fr"},
        {"zh", "TW", "zh-Hant-TW", "zh-Hant-TW"},
    };
    for (const LanguageCase& c : cases)
    {
        SetProfile([&c](Platform::DeviceProfile& profile) {
            profile.languageCode = c.languageCode;
            profile.country = c.country;
            profile.languageTag = c.languageTag;
        });
        EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetLanguageCode")), c.expected)
            << c.languageCode << "/" << c.country;
        EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetCountry")), c.country);
    }
}

TEST_F(BridgeDevicePluginsTest, KeyboardsAreCountedAndReadByIndexWithEmptyTextOutOfRange)
{
    SetProfile([](Platform::DeviceProfile& profile) { profile.keyboardLanguages = {"en_GB", "de_DE"}; });

    EXPECT_EQ(Platform::NativeInt(m_bridge.CallStatic(LOCATION, "GetNumKeyboards")), 2);
    EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetKeyboardLanguage", {0})), "en_GB");
    EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetKeyboardLanguage", {1})), "de_DE");
    // With two keyboards the valid indices are 0 and 1; tried here are one past the end, a
    // negative one and no index at all.
    for (const NativeArguments& outside : {NativeArguments{2}, NativeArguments{-1}, NativeArguments{}})
    {
        const NativeValue answer = m_bridge.CallStatic(LOCATION, "GetKeyboardLanguage", outside);
        // An empty text is expected, not the absence of a value. The kind is asserted first
        // because std::get throws on the wrong one.
        ASSERT_TRUE(std::holds_alternative<std::string>(answer));
        EXPECT_EQ(std::get<std::string>(answer), "");
    }
}

TEST_F(BridgeDevicePluginsTest, StoragePermissionIsCheckedAndRequestedThroughThePermissionService)
{
    Platform::Permissions& permissions = m_app->Service<Platform::Permissions>();
    const std::string permission(DesktopPlugins::WRITE_EXTERNAL_STORAGE_PERMISSION);
    m_app->Service<Platform::DeviceInfo>().SetPermissionGranted(permission, false);
    // The default is true, so false can only come from a real flag in the answer.
    EXPECT_FALSE(Platform::NativeBool(m_bridge.CallStatic(PERMISSIONS, "CheckWriteExternalPermission"), true));

    permissions.SetUserAnswer([](const std::string&) { return true; });
    const NativeValue answer =
        m_bridge.CallStatic(PERMISSIONS, "RequestWriteExternalStoragePermission", {"Title", "Body", "OK"});

    // The request itself answers nothing; the outcome is seen by checking the permission again.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answer));
    EXPECT_EQ(permissions.Requested(), std::vector<std::string>{permission});
    EXPECT_TRUE(Platform::NativeBool(m_bridge.CallStatic(PERMISSIONS, "CheckWriteExternalPermission")));
}

TEST_F(BridgeDevicePluginsTest, CallsAreRecordedInOrderWithTheirArguments)
{
    m_bridge.CallStatic(PERMISSIONS, "CheckWriteExternalPermission");
    m_bridge.CallStatic(LOCATION, "GetKeyboardLanguage", {3});

    ASSERT_EQ(m_bridge.Calls().size(), 2u);
    EXPECT_EQ(m_bridge.Calls()[0].className, PERMISSIONS);
    EXPECT_EQ(m_bridge.Calls()[1].methodName, "GetKeyboardLanguage");
    EXPECT_EQ(m_bridge.Calls()[1].arguments, (NativeArguments{3}));
    EXPECT_EQ(m_bridge.CallsTo(LOCATION).size(), 1u);
}

TEST_F(BridgeDevicePluginsTest, UnknownClassesMethodsAndFieldsAnswerNothingAndAreReported)
{
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_bridge.CallStatic("com.example.Missing", "Anything")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_bridge.CallStatic(LOCATION, "GetPlanet")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_bridge.GetStaticField(LOCATION, "NOTHING")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_bridge.CallMainView("explode")));
    m_app.ExpectError("native class not found: com.example.Missing");
    m_app.ExpectError("native method not found: ");
    m_app.ExpectError("native field not found: ");
    // One error for each of the four calls above. The LookUpClass below comes after the count and
    // so cannot alter it.
    EXPECT_EQ(m_app.Errors().size(), 4u);
    EXPECT_FALSE(m_bridge.LookUpClass("com.example.Missing"));
}

TEST_F(BridgeDevicePluginsTest, ARegisteredMethodReplacesTheDesktopOne)
{
    m_bridge.RegisterStaticMethod(std::string(LOCATION), "GetCountry",
                                  [](const NativeArguments&) -> NativeValue { return std::string("NZ"); });
    EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetCountry")), "NZ");
    // The language code still comes from the default profile, so replacing one method leaves this
    // one alone.
    EXPECT_EQ(Platform::NativeString(m_bridge.CallStatic(LOCATION, "GetLanguageCode")), "en-GB");
}

TEST_F(BridgeDevicePluginsTest, TypedReadsGiveTheDefaultForAnotherKind)
{
    // Kinds are not converted: the text "7" does not become 7, and true does not become 1.
    EXPECT_EQ(Platform::NativeString(NativeValue{7}, "d"), "d");
    EXPECT_EQ(Platform::NativeInt(NativeValue{std::string("7")}, -1), -1);
    EXPECT_TRUE(Platform::NativeBool(NativeValue{}, true));
    EXPECT_EQ(Platform::NativeInt(NativeValue{true}, 5), 5);
}

TEST_F(BridgeDevicePluginsTest, HapticPulseUsesTheVirtualKeyConstantOnTheMainView)
{
    const std::int32_t virtualKey =
        Platform::NativeInt(m_bridge.GetStaticField(DesktopPlugins::HAPTIC_FEEDBACK_CONSTANTS_CLASS, "VIRTUAL_KEY"), -1);
    EXPECT_EQ(virtualKey, Platform::HapticFeedback::VIRTUAL_KEY);

    // Three steps move the frame count off zero, so the pulse shows that it notes the frame it was
    // made in.
    m_app.Step(3);
    EXPECT_TRUE(Platform::NativeBool(m_bridge.CallMainView("performHapticFeedback", {virtualKey})));

    const auto& pulses = m_app->Service<Platform::HapticFeedback>().Pulses();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].feedbackConstant, virtualKey);
    EXPECT_EQ(pulses[0].frame, 3);
    // Calls on the main view go into the same record, marked by onObject.
    EXPECT_TRUE(m_bridge.Calls().back().onObject);
}

TEST(BridgeClassHandleTest, AHandleFindsKnownClassesOnlyAndCallsTheCurrentApplicationsBridge)
{
    // Declared outside the block so that the handle outlives the first application.
    NativeClass kept;
    {
        TestSupport::TestApp first;
        EXPECT_FALSE(NativeClass::Find("com.example.Missing"));
        kept = NativeClass::Find(LOCATION);
        ASSERT_TRUE(kept);
        // A lookup is recorded whether or not it finds the class.
        EXPECT_EQ(first->Service<NativeBridge>().ClassLookups(),
                  (std::vector<std::string>{"com.example.Missing", std::string(LOCATION)}));
    }
    // The first application is gone and no other is running, so the handle answers nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(kept.CallStatic("GetCountry")));

    TestSupport::TestApp second;
    Platform::DeviceProfile profile = second->Service<Platform::DeviceInfo>().Profile();
    profile.country = "IE";
    second->Service<Platform::DeviceInfo>().SetProfile(profile);
    // The handle found through the first application now reaches the second one's bridge and
    // profile.
    EXPECT_EQ(Platform::NativeString(kept.CallStatic("GetCountry")), "IE");
    EXPECT_EQ(second->Service<NativeBridge>().CallsTo(LOCATION).size(), 1u);
    // An empty handle answers nothing even while an application runs.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(NativeClass().CallStatic("GetCountry")));
}

}
