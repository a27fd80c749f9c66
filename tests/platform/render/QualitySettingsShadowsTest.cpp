#include <cstdint>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/render/QualitySettings.h"

namespace Platform {
namespace {

class QualitySettingsShadowsTest : public Testing::RenderTest {
protected:
    QualitySettings& Quality() { return m_app->App().Service<QualitySettings>(); }

    std::vector<ShadowQuality> AllShadows()
    {
        std::vector<ShadowQuality> shadows;
        for (int32_t level = 0; level < Quality().LevelCount(); ++level) {
            shadows.push_back(Quality().Shadows(level));
        }
        return shadows;
    }
};

using enum ShadowQuality;

TEST_F(QualitySettingsShadowsTest, TheStartingLevelsTurnShadowsOnFromTheGamesDefaultLevelUp)
{
    EXPECT_EQ(AllShadows(), (std::vector<ShadowQuality>{Off, Off, HardOnly, All, All, All}));
    EXPECT_EQ(Quality().CurrentShadows(), HardOnly);
    Quality().SetQualityLevel(1);
    EXPECT_EQ(Quality().CurrentShadows(), Off);
    Quality().SetQualityLevel(5);
    EXPECT_EQ(Quality().CurrentShadows(), All);
    // Out-of-range queries are clamped like levels are.
    EXPECT_EQ(Quality().Shadows(-3), Off);
    EXPECT_EQ(Quality().Shadows(40), All);
}

TEST_F(QualitySettingsShadowsTest, TheDefaultRuleFitsListsOfAnyLength)
{
    struct Case {
        int32_t count;
        std::vector<ShadowQuality> expected;
    };
    const std::vector<Case> cases{
        {1, {All}},
        {2, {Off, All}},
        {3, {Off, HardOnly, All}},
        {4, {Off, HardOnly, All, All}},
        {6, {Off, Off, HardOnly, All, All, All}},
        {9, {Off, Off, Off, HardOnly, All, All, All, All, All}},
    };
    for (const Case& c : cases) {
        std::vector<ShadowQuality> actual;
        for (int32_t level = 0; level < c.count; ++level) {
            actual.push_back(QualitySettings::DefaultShadows(level, c.count));
        }
        EXPECT_EQ(actual, c.expected) << c.count << " levels";
    }
}

TEST_F(QualitySettingsShadowsTest, ReplacedLevelsKeepTheShadowsOfTheLevelsTheyName)
{
    ASSERT_TRUE(Quality().SetShadows(0, All));
    EXPECT_FALSE(Quality().SetShadows(6, Off));
    EXPECT_FALSE(Quality().SetShadows(-1, Off));
    // "Very Low" keeps what was set on it; "Ultra" keeps its own; the new name takes the rule (Off
    // for the lowest of three).
    ASSERT_TRUE(Quality().SetLevels({"Potato", "Very Low", "Ultra"}, 1));
    EXPECT_EQ(AllShadows(), (std::vector<ShadowQuality>{Off, All, All}));
    EXPECT_EQ(Quality().CurrentShadows(), All);

    // Given shadows win; levels past their end take the rule for the new list.
    ASSERT_TRUE(Quality().SetLevels({"A", "B", "C", "D"}, {All}, 0));
    EXPECT_EQ(AllShadows(), (std::vector<ShadowQuality>{All, HardOnly, All, All}));
    ASSERT_TRUE(Quality().SetLevels({"A", "B"}, {Off, HardOnly, All}, 1));
    EXPECT_EQ(AllShadows(), (std::vector<ShadowQuality>{Off, HardOnly}));
    // A refused list changes nothing.
    EXPECT_FALSE(Quality().SetLevels({}, {All}, 0));
    EXPECT_EQ(AllShadows(), (std::vector<ShadowQuality>{Off, HardOnly}));
}

}
}
