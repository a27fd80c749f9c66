#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "game/Flow/GameManager.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/vehicle/Truck/TruckRunRig.h"

namespace GameRealTruck
{

using PressResult = Platform::UiDriver::PressResult;

// The real-truck run at a saved level and stage (the first-time stage starts its run by itself);
// interstitial requests are recorded and answered at once, the consent question of a first start
// and the progress-reward flow are out of the way.
class RealTruckRun : public TruckTest::TruckRunRig
{
public:
    RealTruckRun(std::int32_t level, std::int32_t stage)
        : TruckRunRig(StartAt{level, stage},
                      [] {
                          Platform::SceneObject::Create("Interstitials")
                              ->AddComponent<GameManagerTest::RecordingInterstitialManager>();
                      }),
          m_driver(App(), TruckTest::RUN_FRAME_SECONDS)
    {
        EXPECT_TRUE(WaitForStageLoaded(GameManagerTest::LOAD_FRAMES));
        Step();
        Quorvin::GetGameSettings()->gdpr->enabled = false;
        for (auto* consent : Platform::SceneManager::FindAll<QVGDPR::UI::PopUpGDPR>())
        {
            Platform::DestroyNow(&consent->Owner());
        }
        if (auto settings = Quorvin::GetGameSettings(); settings->gameplaySettings)
        {
            settings->gameplaySettings->progressRewardSettings.reset();
        }
    }

    float StageLength() { return Path().Length(); }

    // Presses the play button and holds the throttle once the countdown lets the run start.
    void PlayAndHold()
    {
        if (!GameManager::Instance()->gameplayStarted())
        {
            ASSERT_EQ(m_driver.PressByName("PlayButton"), PressResult::Pressed);
        }
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 60 * 10));
        Hold();
    }
    void Release()
    {
        if (Holding())
        {
            Lift();
        }
        Step();
    }
    // Waits for the named button to show, then presses it.
    void PressWhenShown(const char* name, int frames)
    {
        ASSERT_TRUE(StepUntil(
            [&] {
                Platform::SceneObject* button = m_driver.FindElement(name);
                return button != nullptr && button->IsActiveInHierarchy();
            },
            frames))
            << name;
        ASSERT_EQ(m_driver.PressByName(name), PressResult::Pressed) << name;
    }
    static bool TopIs(const char* leaf)
    {
        const std::string top = GameManagerTest::MainSceneRig::TopScreen();
        const std::string end(leaf);
        return top.size() >= end.size() && top.compare(top.size() - end.size(), end.size(), end) == 0;
    }
    bool WaitForTop(const char* leaf, int frames)
    {
        return StepUntil([leaf] { return TopIs(leaf); }, frames);
    }
    bool Asked(const char* location)
    {
        auto* door =
            dynamic_cast<GameManagerTest::RecordingInterstitialManager*>(QVGameplay::InterstitialManager::Instance());
        return door != nullptr &&
               std::find(door->locations.begin(), door->locations.end(), location) != door->locations.end();
    }

private:
    Platform::UiDriver m_driver;
};

}
