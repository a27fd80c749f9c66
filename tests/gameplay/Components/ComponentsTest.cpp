/*
 * Checks the small scene components by building each on scene objects inside an ExtrasRig,
 * stepping frames and reading the result from the objects. Settings a component reads, such as the
 * screen size or the audio switches, are made before the component is added. Frames run only when
 * a test calls Step, so timers and physics move by known amounts. Objects that should vanish are
 * watched through a Ref, which turns false once its object is gone.
 */
#include "gameplay/Components/SmallComponents.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Zazoruze.h"
#include "gameplay/Components/CameraAutoFit.h"
#include "gameplay/Components/SoundToggleWidget.h"
#include "gameplay/ExtrasRig.h"
#include "platform/input/Cursor.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace
{

using QVGameplay::CameraAutoFit;
using QVGameplay::CameraUtils;

// The visible part keeps one aspect of about 0.561 and is centred. 1080 / 1920 is 0.5625, slightly
// too wide, so the width shrinks to 0.9973 with half of the rest, 0.0014, on each side. 1080 /
// 2340 is 0.4615, too narrow, so the height shrinks to 0.8228 with 0.0886 above and below.
TEST(CameraAutoFitTest, FitsTheReferenceAspectWithBars)
{
    struct Case
    {
        int width;
        int height;
        Platform::ViewportRect rect;
        bool large;
    };
    const Case cases[] = {
        {1080, 1920, {0.0014f, 0.0f, 0.9973f, 1.0f}, false},
        {1080, 2340, {0.0f, 0.0886f, 1.0f, 0.8228f}, true},
    };
    for (const Case& c : cases)
    {
        // A new rig for each case, so that no camera or screen size carries over from the case
        // before.
        GameplayTest::ExtrasRig rig;
        rig.App().Service<Platform::Screen>().SetNativeResolution({c.width, c.height, 60});
        auto* camera = Platform::SceneObject::Create("Camera")->AddComponent<Platform::Camera>();
        camera->Owner().AddComponent<CameraAutoFit>();
        rig.Step();
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_NEAR(camera->Rect().x, c.rect.x, 1e-4f);
        EXPECT_NEAR(camera->Rect().y, c.rect.y, 1e-4f);
        EXPECT_NEAR(camera->Rect().width, c.rect.width, 1e-4f);
        EXPECT_NEAR(camera->Rect().height, c.rect.height, 1e-4f);
        EXPECT_EQ(CameraUtils::PlayingOnLargeDevice(), c.large);
    }
}

TEST(SimplePaletteManagerTest, PalettesGoRoundTheListBothWays)
{
    GameplayTest::ExtrasRig rig;
    auto& manager = *QVGameplay::SimplePaletteManager::Instance();
    // Asked before any palette is set: with a count of zero there is nothing to wrap round.
    EXPECT_EQ(manager.GetPaletteForLevel(3), nullptr) << "none for an empty list";
    std::vector<std::shared_ptr<const QVGameplay::SimplePaletteScriptable>> palettes;
    for (int i = 0; i < 3; ++i)
    {
        palettes.push_back(std::make_shared<QVGameplay::SimplePaletteScriptable>());
    }
    manager.SetPalettes(palettes);
    // With three palettes, level 7 gives 7 % 3 = 1.
    EXPECT_EQ(manager.GetPaletteForLevel(7), palettes[1]);
    EXPECT_EQ(manager.GetPaletteForLevel(0), palettes[0]);
    EXPECT_EQ(manager.GetPaletteForLevel(-1), palettes[2]);
    // In C++ -7 % 3 is -1, which is no valid index. Counting back from the end makes it 2, the
    // same entry as for level -1.
    EXPECT_EQ(manager.GetPaletteForLevel(-7), palettes[2]);
}

TEST(SoundToggleWidgetTest, PressingSwitchesMusicAndEffectsTogether)
{
    GameplayTest::ExtrasRig rig;
    rig.StartAudio(std::make_shared<QVAudio::AudioSoundList>());
    QVCore::AudioAccess& audio = *QVCore::Zazoruze::Audio();
    // Both switches are set by hand, so the toggle starts from a known state whatever was stored.
    audio.SetMusicEnabled(true);
    audio.SetSFXEnabled(true);
    Platform::SceneObject* on = Platform::SceneObject::Create("On");
    Platform::SceneObject* off = Platform::SceneObject::Create("Off");
    auto* toggle = Platform::SceneObject::Create("Toggle")->AddComponent<QVGameplay::SoundToggleWidget>();
    toggle->SetStateObjects(on, off);
    rig.Step();
    EXPECT_TRUE(on->IsActiveSelf());
    EXPECT_FALSE(off->IsActiveSelf());

    // The objects are checked without a step in between, so the press itself must switch them.
    toggle->OnMusicTooglePressed();
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_FALSE(audio.SFXEnabled());
    EXPECT_FALSE(on->IsActiveSelf());
    EXPECT_TRUE(off->IsActiveSelf());
    toggle->OnMusicTooglePressed();
    EXPECT_TRUE(audio.MusicEnabled() && audio.SFXEnabled());
}

TEST(SmallComponentsTest, SplashKillTimerCursorAndTriggerRelay)
{
    GameplayTest::ExtrasRig rig;
    Platform::SceneObject* splash = Platform::SceneObject::Create("Splash");
    auto* label = splash->AddComponent<Platform::TextLabel>();
    auto* group = splash->AddComponent<Platform::CanvasGroup>();
    // Starts at 0.2 so that the jump to 1 shows; SetCanvasGroup makes it at once, before a frame
    // has run.
    group->SetAlpha(0.2f);
    auto* cover = splash->AddComponent<QVGameplay::FakeSplashScreen>();
    cover->SetLoadingText(label);
    cover->SetCanvasGroup(group);
    EXPECT_EQ(group->Alpha(), 1.0f);
    rig.Step();
    // Taken while the object still exists; the raw pointer must not be used after the removal.
    Platform::Ref<Platform::SceneObject> splashRef = splash;
    cover->HandleLevelGenerated();
    rig.Step();
    EXPECT_FALSE(splashRef) << "the level-generated call removes the cover";

    // Both built as a scene would: fields set before the object comes alive.
    Platform::SceneObject* awake = Platform::SceneObject::Create("Doomed");
    awake->SetActive(false);
    awake->AddComponent<QVGameplay::KillMePlease>()->SetKillTime(0.5f);
    awake->SetActive(true);
    Platform::Ref<Platform::SceneObject> doomed = awake;
    Platform::SceneObject* later = Platform::SceneObject::Create("Later");
    later->SetActive(false);
    auto* kill = later->AddComponent<QVGameplay::KillMePlease>();
    kill->SetKillTime(0.5f);
    // With this off the object still goes within the same 0.7 seconds as the other one.
    kill->SetOnAwake(false);
    later->SetActive(true);
    Platform::Ref<Platform::SceneObject> laterRef = later;
    // Four frames of 0.1 make 0.4 seconds, short of the kill time of 0.5. The three frames after
    // the checks bring it to 0.7, past it.
    rig.Step(4, 0.1);
    EXPECT_TRUE(doomed);
    EXPECT_TRUE(laterRef);
    rig.Step(3, 0.1);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(laterRef);

    Platform::SceneObject::Create("Cursor")->AddComponent<QVGameplay::HideCursor>();
    rig.Step();
    EXPECT_FALSE(Platform::Cursor::IsVisible());

    Platform::SceneObject* zone = Platform::SceneObject::Create("Zone");
    zone->AddComponent<Platform::BoxCollider2D>()->SetTrigger(true);
    std::vector<std::string> entered;
    zone->AddComponent<QVGameplay::ExecuteOnTrigger2D>()->AddListener(
        [&entered](Platform::Collider2D& other) { entered.push_back(other.Owner().Name()); });
    // Neither object is given a position, so the coin appears inside the zone. Two frames pass,
    // yet its name is expected once: staying inside does not call the listener again.
    Platform::SceneObject::Create("Coin")->AddComponent<Platform::CircleCollider2D>();
    rig.Step(2, 0.02);
    EXPECT_EQ(entered, (std::vector<std::string>{"Coin"}));
}

TEST(SmallComponentsTest, RetiredChunkTurnsItsEndPointWithTheObject)
{
    GameplayTest::ExtrasRig rig;
    auto* chunk = Platform::SceneObject::Create("Chunk")->AddComponent<QVGameplayDeprecated::Chunk>();
    chunk->SetEndPoint({0, 0, 10});
    // A quarter turn about y takes the z axis to the x axis, so (0, 0, 10) becomes (10, 0, 0) and
    // the forward direction becomes (1, 0, 0).
    chunk->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(chunk->EndPoint().x, 10.0f, 1e-4f);
    EXPECT_NEAR(chunk->EndPointForward().x, 1.0f, 1e-4f);
}

}
