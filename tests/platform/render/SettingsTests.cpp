#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

namespace Platform {
namespace {

class QualitySettingsTest : public Testing::RenderTest {
protected:
    QualitySettingsTest()
    {
        Quality().LevelChanged().Add(this, [this](int32_t level) { m_changes.push_back(level); });
    }

    QualitySettings& Quality() { return m_app->App().Service<QualitySettings>(); }

    std::vector<int32_t> m_changes;
};

TEST_F(QualitySettingsTest, LevelsAreClampedAndOnlyRealChangesAreSent)
{
    EXPECT_EQ(Quality().LevelCount(), 6);
    EXPECT_EQ(Quality().GetQualityLevel(), QualitySettings::DEFAULT_LEVEL);

    Quality().SetQualityLevel(0, true);
    EXPECT_EQ(Quality().CurrentName(), "Very Low");
    EXPECT_TRUE(Quality().LastChangeAppliedExpensiveChanges());
    Quality().DecreaseLevel();
    EXPECT_EQ(Quality().GetQualityLevel(), 0);
    Quality().SetQualityLevel(99, false);
    EXPECT_EQ(Quality().CurrentName(), "Ultra");
    EXPECT_FALSE(Quality().LastChangeAppliedExpensiveChanges());
    Quality().IncreaseLevel();
    Quality().SetQualityLevel(-4);
    Quality().IncreaseLevel();

    EXPECT_EQ(m_changes, (std::vector<int32_t>{0, 5, 0, 1}));
}

TEST_F(QualitySettingsTest, ReplacingTheLevelsKeepsTheCurrentOneInside)
{
    EXPECT_FALSE(Quality().SetLevels({}, 0));
    EXPECT_EQ(Quality().LevelCount(), 6);
    ASSERT_TRUE(Quality().SetLevels({"Fast", "Fancy"}, 7));
    EXPECT_EQ(Quality().GetQualityLevel(), 1);
    EXPECT_EQ(Quality().CurrentName(), "Fancy");
}

TEST_F(QualitySettingsTest, EachApplicationStartsFromTheDefaults)
{
    Quality().SetQualityLevel(0);
    m_app.reset();
    m_app = std::make_unique<TestSupport::TestApp>();
    EXPECT_EQ(m_app->App().Service<QualitySettings>().GetQualityLevel(), QualitySettings::DEFAULT_LEVEL);
}

class ScreenTest : public Testing::RenderTest {
protected:
    ScreenTest()
    {
        Display().ResolutionChanged().Add(this, [this](const Resolution& r) { m_changes.push_back(r); });
    }

    Screen& Display() { return m_app->App().Service<Screen>(); }

    std::vector<Resolution> m_changes;
};

TEST_F(ScreenTest, SetResolutionChangesSizeAndRate)
{
    EXPECT_EQ(Display().CurrentResolution(),
        (Resolution{Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT, Screen::DEFAULT_REFRESH_RATE}));

    struct Case {
        int32_t width;
        int32_t height;
        int32_t rate;
        bool accepted;
        Resolution after;
    };
    const Case cases[] = {
        {540, 960, 60, true, {540, 960, 60}},
        {540, 960, 0, true, {540, 960, 60}},       // 0 keeps the current rate
        {1080, 1920, 120, true, {1080, 1920, 60}}, // no faster than the display
        {0, 960, 60, false, {1080, 1920, 60}},
        {540, -1, 60, false, {1080, 1920, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Display().SetResolution(c.width, c.height, FullScreenMode::ExclusiveFullScreen, c.rate), c.accepted);
        EXPECT_EQ(Display().CurrentResolution(), c.after);
    }
    EXPECT_EQ(m_changes, (std::vector<Resolution>{{540, 960, 60}, {1080, 1920, 60}}));
}

TEST_F(ScreenTest, NativeResolutionComesFromTheHost)
{
    EXPECT_FALSE(Display().SetNativeResolution({0, 100, 60}));
    ASSERT_TRUE(Display().SetNativeResolution({1170, 2532, 120}, 460.0f));
    EXPECT_EQ(Display().Width(), 1170);
    EXPECT_FLOAT_EQ(Display().Dpi(), 460.0f);
    EXPECT_EQ(Display().Resolutions(), (std::vector<Resolution>{{1170, 2532, 120}}));
    Display().SetResolution(585, 1266, FullScreenMode::ExclusiveFullScreen, 60);
    EXPECT_EQ(Display().CurrentResolution(), (Resolution{585, 1266, 60}));

    Display().SetResolution(585, 1266, FullScreenMode::Windowed, 60);
    EXPECT_EQ(Display().GetFullScreenMode(), FullScreenMode::Windowed);
    EXPECT_EQ(m_changes.size(), 3u);
}

class RenderSettingsTest : public Testing::RenderTest {
protected:
    RenderSettings& Settings() { return m_app->App().Service<RenderSettings>(); }
};

TEST_F(RenderSettingsTest, LevelLookIsKeptUntilReplaced)
{
    auto sky = std::make_shared<Material>("Sky", "Dusk");
    Light* sun = Make("Sun")->AddComponent<Light>();
    Settings().SetSkyMaterial(sky);
    Settings().SetSun(sun);
    Settings().SetAmbientMode(AmbientMode::Gradient);
    Settings().SetAmbientEquatorColour({0.3f, 0.2f, 0.1f, 1.0f});
    Settings().SetFog(true);
    Settings().SetFogMode(FogMode::Linear);
    Settings().SetFogStartDistance(20.0f);
    Settings().SetFogEndDistance(180.0f);
    Step(2);
    EXPECT_EQ(Settings().SkyMaterial(), sky);
    EXPECT_EQ(Settings().Sun().Get(), sun);
    EXPECT_EQ(Settings().GetAmbientMode(), AmbientMode::Gradient);
    EXPECT_EQ(Settings().AmbientEquatorColour(), Colour(0.3f, 0.2f, 0.1f, 1.0f));
    EXPECT_TRUE(Settings().Fog());
    EXPECT_FLOAT_EQ(Settings().FogEndDistance(), 180.0f);

    // The sun is a checked handle: once its object goes, there is no sun.
    DestroyNow(&sun->Owner());
    EXPECT_FALSE(Settings().Sun());
}

TEST_F(RenderSettingsTest, OutOfRangeValuesAreKeptUsable)
{
    Settings().SetAmbientIntensity(-2.0f);
    Settings().SetReflectionIntensity(-1.0f);
    Settings().SetReflectionBounces(0);
    Settings().SetDefaultReflectionResolution(-16);
    Settings().SetFogDensity(-0.5f);
    EXPECT_FLOAT_EQ(Settings().AmbientIntensity(), 0.0f);
    EXPECT_FLOAT_EQ(Settings().ReflectionIntensity(), 0.0f);
    EXPECT_EQ(Settings().ReflectionBounces(), 1);
    EXPECT_EQ(Settings().DefaultReflectionResolution(), 1);
    EXPECT_FLOAT_EQ(Settings().FogDensity(), 0.0f);
}

TEST(RenderTexture, SizeIsFixedWhileCreated)
{
    RenderTexture texture(540, 960, 24);
    EXPECT_EQ(texture.MemoryBytes(), 0);
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.MemoryBytes(), int64_t{540} * 960 * (4 + 3));
    EXPECT_FALSE(texture.SetSize(270, 480));
    EXPECT_EQ(texture.Width(), 540);

    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.SetSize(270, 480));
    EXPECT_TRUE(texture.Create());
    EXPECT_EQ(texture.Height(), 480);

    struct Case {
        int32_t width;
        int32_t height;
        int32_t depth;
        bool creates;
        int32_t depthAfter;
    };
    for (const Case c : {Case{0, 10, 24, false, 24}, Case{10, RenderTexture::MAX_SIZE + 1, 16, false, 16},
             Case{8, 8, 20, true, 24}, Case{8, 8, -3, true, 0}, Case{8, 8, 99, true, 32}}) {
        RenderTexture made(c.width, c.height, c.depth);
        EXPECT_EQ(made.Create(), c.creates);
        EXPECT_EQ(made.DepthBits(), c.depthAfter);
    }
}

}
}
