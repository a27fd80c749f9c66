/*
 * Checks the device facts that DeviceInfo holds and the unique identifier it derives. The
 * identifier cases write a machine id to a temporary file and pass its path to a static function,
 * so they do not depend on the id of the machine running them. The remaining cases build a
 * DeviceInfo directly and read its defaults or the facts of a replaced profile.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

using Platform::DeviceInfo;
using Platform::DeviceProfile;

class MachineIdFile
{
public:
    explicit MachineIdFile(const std::string& contents)
    {
        // The process id keeps parallel test runs apart, and the counter keeps files within one
        // run apart.
        static int s_counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("qv-device-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        // The temporary stream closes at the end of the statement, so the text is on file before a
        // test reads it.
        std::ofstream(m_path) << contents;
    }
    ~MachineIdFile() { std::filesystem::remove(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Empty text passes, so the caller checks the length as well. The casts are needed because the
// character functions are undefined for negative values other than EOF.
bool IsLowerHex(const std::string& text)
{
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
        {
            return false;
        }
    }
    return true;
}

TEST(DeviceInfoTest, DefaultsDescribeADesktopInBritishEnglish)
{
    DeviceInfo device;
    EXPECT_EQ(device.Profile().model, "Desktop");
    EXPECT_EQ(device.LanguageCode(), "en");
    EXPECT_EQ(device.Country(), "GB");
    EXPECT_EQ(device.LanguageId(), "en_GB");
    EXPECT_EQ(device.Profile().keyboardLanguages, std::vector<std::string>{"en_GB"});
    EXPECT_GT(device.Profile().systemMemoryMB, 0);
    EXPECT_GE(device.Profile().processorCount, 1);
    EXPECT_FALSE(device.Profile().operatingSystem.empty());
    EXPECT_FALSE(device.DeviceUniqueIdentifier().empty());
    EXPECT_TRUE(device.IsPermissionGranted("android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_FALSE(device.IsPermissionGranted("android.permission.CAMERA"));
}

TEST(DeviceInfoTest, UniqueIdentifierIsStableAndHidesTheMachineId)
{
    const std::string rawId = "0123456789abcdef0123456789abcdef";
    MachineIdFile first(rawId + "\n");
    MachineIdFile sameWithSpaces("  " + rawId + " \n");
    MachineIdFile other("fedcba9876543210fedcba9876543210\n");

    const std::string id = DeviceInfo::IdentifierFromMachineIdFile(first.Path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsLowerHex(id)) << id;
    // The result has the length and alphabet of the raw id, so only this comparison shows that the
    // machine id is not passed through.
    EXPECT_NE(id, rawId);
    EXPECT_EQ(DeviceInfo::IdentifierFromMachineIdFile(first.Path()), id);
    EXPECT_EQ(DeviceInfo::IdentifierFromMachineIdFile(sameWithSpaces.Path()), id);
    EXPECT_NE(DeviceInfo::IdentifierFromMachineIdFile(other.Path()), id);
}

TEST(DeviceInfoTest, NoMachineIdGivesNotAvailable)
{
    // Once trimmed, this file holds nothing and counts the same as a missing one.
    MachineIdFile empty(" \n");
    EXPECT_EQ(DeviceInfo::IdentifierFromMachineIdFile(empty.Path()), "n/a");
    EXPECT_EQ(DeviceInfo::IdentifierFromMachineIdFile("/nonexistent/machine-id"), "n/a");
}

TEST(DeviceInfoTest, SetProfileReplacesEveryFact)
{
    DeviceInfo device;
    // Kept from before the profile changes, to compare with the id derived at the end.
    const std::string machineId = device.DeviceUniqueIdentifier();

    // Fields left out here take their default member values.
    DeviceProfile profile{
        .model = "Phone 9",
        .languageCode = "de",
        .country = "",
        .screenWidthPx = 1080,
        .screenHeightPx = 2400,
        .deviceUniqueIdentifier = "host-given-id",
        .permissions = {{"android.permission.WRITE_EXTERNAL_STORAGE", false}},
    };
    device.SetProfile(profile);
    EXPECT_EQ(device.Profile().model, "Phone 9");
    EXPECT_EQ(device.Profile().screenHeightPx, 2400);
    EXPECT_EQ(device.LanguageId(), "de") << "no country, no separator";
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "host-given-id");
    EXPECT_FALSE(device.IsPermissionGranted("android.permission.WRITE_EXTERNAL_STORAGE"));

    device.SetPermissionGranted("android.permission.WRITE_EXTERNAL_STORAGE", true);
    EXPECT_TRUE(device.IsPermissionGranted("android.permission.WRITE_EXTERNAL_STORAGE"));

    profile.deviceUniqueIdentifier.clear();
    device.SetProfile(profile);
    EXPECT_EQ(device.DeviceUniqueIdentifier(), machineId) << "an empty id is derived from the machine again";
}

}
