/*
 * Checks what the Android device settings ask of the native plugin classes and how they turn the
 * answers into language ids, keyboards, permissions and events. The tests change a simulated
 * device profile, call the settings, then read the bridge's record of lookups and calls to see
 * what was asked and what was kept. Plugin classes and the keyboard list are kept after first use,
 * while language, region and permission are asked for again on each call. The base class defaults
 * and the culture name table are tested without an application.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Device/AndroidDeviceSettings.h"
#include "core/Device/CultureNames.h"
#include "core/Device/DeviceSettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/Permissions.h"
#include "tests/core/CoreTestApp.h"

namespace QVCore::Utils
{
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// keyboard type; in the anonymous namespace below it would not be found.
void PrintTo(const DeviceSettings::InstalledKeyboard& keyboard, std::ostream* out)
{
    *out << keyboard.languageID << "/" << keyboard.languageDisplayName;
}
}

namespace
{

using QVCore::Utils::AndroidDeviceSettings;
using QVCore::Utils::CultureNames;
using QVCore::Utils::DeviceSettings;
using Keyboard = QVCore::Utils::DeviceSettings::InstalledKeyboard;

constexpr std::string_view LOCATION = AndroidDeviceSettings::DEVICE_LOCATION_CLASS;
constexpr std::string_view PERMISSIONS = AndroidDeviceSettings::DEVICE_PERMISSIONS_CLASS;

// Records what a static event of the device settings raised while it lives.
template<class... Args>
class EventRecorder
{
public:
    explicit EventRecorder(Platform::Event<Args...>& event) : m_event(event)
    {
        // Subscribes under its own address, which the destructor uses to unsubscribe; a copy of
        // the recorder would not be subscribed.
        m_event.Add(this, [this](Args... args) { m_calls.emplace_back(args...); });
    }
    ~EventRecorder() { m_event.Remove(this); }

    std::vector<std::tuple<Args...>> m_calls;

private:
    Platform::Event<Args...>& m_event;
};

class DeviceSettingsTest : public ::testing::Test
{
protected:
    void ChangeProfile(const std::function<void(Platform::DeviceProfile&)>& change)
    {
        // Starts from the current profile, so a later change adds to earlier ones and does not
        // reset them.
        Platform::DeviceProfile profile = Device().Profile();
        change(profile);
        Device().SetProfile(profile);
    }
    Platform::DeviceInfo& Device() { return m_app.App().Service<Platform::DeviceInfo>(); }
    Platform::NativeBridge& Bridge() { return m_app.App().Service<Platform::NativeBridge>(); }

    CoreTest::TestApp m_app;
    // Declared after the application, so it is destroyed first. Each test gets a new one and
    // starts with nothing looked up or kept.
    AndroidDeviceSettings m_settings;
};

TEST(LanguageIdFromTagTest, TagsBecomeLanguageIds)
{
    // Language and region are joined by an underscore, but a script takes the region's place:
    // "sr-Latn-RS" gives "sr_Latn". Chinese is reduced to two ids, with "zh_Hans" for anything
    // that does not name Hant, so even "zh-TW" gives it. "xx-zh-Hant" shows that the match is not
    // tied to the start of the tag, and "en-" keeps its separator with nothing after it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en-GB", "en_GB"},       {"fr", "fr"},          {"pt-BR", "pt_BR"},      {"sr-Latn-RS", "sr_Latn"},
        {"zh-Hant-TW", "zh_Hant"}, {"zh-TW", "zh_Hans"}, {"zh", "zh_Hans"},       {"zh-Hans-CN", "zh_Hans"},
        {"xx-zh-Hant", "zh_Hant"}, {"", ""},             {"en-", "en_"},          {"en_GB", "en_GB"},
    };
    for (const auto& [tag, id] : cases)
    {
        EXPECT_EQ(AndroidDeviceSettings::LanguageIdFromTag(tag), id) << tag;
    }
}

TEST_F(DeviceSettingsTest, LanguageCodeAndRegionComeFromTheLocationPlugin)
{
    ChangeProfile([](Platform::DeviceProfile& profile) {
        profile.languageCode = "pt";
        profile.country = "BR";
    });
    EXPECT_EQ(m_settings.GetLanguageCode(), "pt_BR");
    EXPECT_EQ(m_settings.GetRegion(), "BR");

    // Language "pt" and country "BR" are still set from before, so this shows that a full tag
    // takes precedence over them.
    ChangeProfile([](Platform::DeviceProfile& profile) { profile.languageTag = "zh-Hant-HK"; });
    EXPECT_EQ(m_settings.GetLanguageCode(), "zh_Hant");
    // Two language requests and one region request make three calls, so none was answered from a
    // kept value.
    EXPECT_EQ(Bridge().CallsTo(LOCATION).size(), 3u);
}

TEST_F(DeviceSettingsTest, KeyboardsAreAskedOnceAndUnknownOrEmptyCulturesAreSkipped)
{
    ChangeProfile([](Platform::DeviceProfile& profile) {
        // Eight languages go in and five come out: the empty one, the unknown "xx_YY" and "not a
        // tag" are skipped, and the rest keep their order with hyphens for underscores.
        profile.keyboardLanguages = {"en_GB", "", "xx_YY", "fr", "zh_TW", "de_AT", "not a tag", "zh_Hans_CN"};
    });
    const std::vector<Keyboard> expected = {
        {"en-GB", "English"}, {"fr", "français"}, {"zh-TW", "中文(繁體)"}, {"de-AT", "Deutsch"},
        {"zh-Hans-CN", "中文(简体)"},
    };

    EXPECT_EQ(m_settings.GetKeyboards(), expected);
    // The device now reports another keyboard, but the list from the first request is still
    // returned.
    ChangeProfile([](Platform::DeviceProfile& profile) { profile.keyboardLanguages = {"it_IT"}; });
    EXPECT_EQ(m_settings.GetKeyboards(), expected);

    std::size_t countCalls = 0;
    for (const Platform::NativeCall& call : Bridge().CallsTo(LOCATION))
    {
        countCalls += call.methodName == "GetNumKeyboards" ? 1 : 0;
    }
    EXPECT_EQ(countCalls, 1u);
    // One call for the count and one for each of the eight reported languages, the skipped ones
    // included; the second request adds none.
    EXPECT_EQ(Bridge().CallsTo(LOCATION).size(), 9u);
}

TEST_F(DeviceSettingsTest, EachPluginClassIsLookedUpOnFirstUseAndKept)
{
    EXPECT_TRUE(m_settings.HasStoragePermission());
    // Asking about the permission must not look up the location class, which nothing has needed
    // yet.
    EXPECT_EQ(Bridge().ClassLookups(), std::vector<std::string>{std::string(PERMISSIONS)});

    m_settings.GetLanguageCode();
    m_settings.GetRegion();
    m_settings.HasStoragePermission();

    EXPECT_EQ(Bridge().ClassLookups(), (std::vector<std::string>{std::string(PERMISSIONS), std::string(LOCATION)}));
    // Four requests make four calls but only two lookups: the class is kept, the answers are not.
    ASSERT_EQ(Bridge().Calls().size(), 4u);
    EXPECT_EQ(Bridge().Calls()[0].className, PERMISSIONS);
    EXPECT_EQ(Bridge().Calls()[1].className, LOCATION);
}

TEST_F(DeviceSettingsTest, StoragePermissionRequestPassesTheThreeTextsToThePlugin)
{
    const std::string permission = "android.permission.WRITE_EXTERNAL_STORAGE";
    Device().SetPermissionGranted(permission, false);
    EXPECT_FALSE(m_settings.HasStoragePermission());
    // Stands in for the user agreeing to the permission dialog, so the request below changes the
    // device's state.
    m_app.App().Service<Platform::Permissions>().SetUserAnswer([](const std::string&) { return true; });

    m_settings.RequestStoragePermision("Title", "Body", "OK");

    // Refers into the bridge's list of calls. It is read before the next HasStoragePermission,
    // which adds a call of its own and would no longer leave this one last.
    const Platform::NativeCall& request = Bridge().Calls().back();
    EXPECT_EQ(request.methodName, "RequestWriteExternalStoragePermission");
    EXPECT_EQ(request.arguments, (Platform::NativeArguments{"Title", "Body", "OK"}));
    EXPECT_TRUE(m_settings.HasStoragePermission());
}

TEST_F(DeviceSettingsTest, ProductLocaleIsRaisedWithTheDevicesCountry)
{
    ChangeProfile([](Platform::DeviceProfile& profile) { profile.country = "FR"; });
    EventRecorder<std::string> recorder(DeviceSettings::RecievedCountryCode);

    m_settings.RequestProductLocale("com.example.product");
    // The base class raises the same static event, but with its fixed "GB" and not the profile's
    // "FR", so one recorder sees both.
    DeviceSettings().RequestProductLocale("ignored");

    EXPECT_EQ(recorder.m_calls, (std::vector<std::tuple<std::string>>{{"FR"}, {"GB"}}));
}

TEST(DeviceSettingsBaseTest, DefaultsDescribeABritishEnglishDeviceWithoutPermissions)
{
    // No application exists in this test, so the defaults must not depend on any platform service.
    DeviceSettings settings;
    EXPECT_EQ(settings.GetLanguageCode(), "en_GB");
    EXPECT_EQ(settings.GetKeyboards(), (std::vector<Keyboard>{{"en_GB", "English"}}));
    EXPECT_FALSE(settings.HasStoragePermission());
    EXPECT_FALSE(settings.IsIDFAAvailable());
    EXPECT_EQ(settings.GetRegion(), "");
    EXPECT_EQ(settings.OSVersionNumberAsFloat(), 0.0f);
}

TEST(CultureNamesTest, KnownTagsGiveTheirNeutralCulturesNativeName)
{
    // The region is dropped and case is ignored, so "EN-gb" gives "English". Chinese is the
    // exception, where region or script picks between two names and plain "zh" has a third. The
    // script does not matter for Serbian: "sr-Latn-RS" still gives the Cyrillic name. Known
    // languages also fail when the form is wrong, such as a three-letter region, an extra part, an
    // empty part or an underscore, so callers have to turn "en_GB" into "en-GB" first.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"en", "English"},
        {"en-GB", "English"},
        {"EN-gb", "English"},
        {"de-AT", "Deutsch"},
        {"es-419", "español"},
        {"sr-Latn-RS", "српски"},
        {"iw-IL", "עברית"},
        {"zh", "中文"},
        {"zh-CN", "中文(简体)"},
        {"zh-HK", "中文(繁體)"},
        {"zh-Hant", "中文(繁體)"},
        {"xx", std::nullopt},
        {"xx-GB", std::nullopt},
        {"e", std::nullopt},
        {"english", std::nullopt},
        {"en-GBR", std::nullopt},
        {"en-GB-x", std::nullopt},
        {"en--GB", std::nullopt},
        {"en_GB", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [tag, name] : cases)
    {
        EXPECT_EQ(CultureNames::NeutralNativeName(tag), name) << tag;
    }
}

}
