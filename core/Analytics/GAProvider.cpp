/*
 * Maps progression and ad events onto the game-analytics SDK. A progression event becomes a
 * status, three texts for level, stage and phase, and a score when there is one; an ad event is
 * passed on by its name alone. The SDK is looked up again at each call, so no pointer to it is
 * kept.
 */
#include "core/Analytics/GAProvider.h"

#include "platform/engine/Application.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace QVAnalytics::Analytics
{

namespace
{

Platform::GameAnalyticsSdk* Sdk()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::GameAnalyticsSdk>() : nullptr;
}

Platform::GAProgressionStatus StatusOf(ProgressState state)
{
    switch (state)
    {
    case ProgressState::COMPLETE:
        return Platform::GAProgressionStatus::Complete;
    case ProgressState::FAIL:
        return Platform::GAProgressionStatus::Fail;
    // Any state other than complete or fail is reported as a start, including one added to the
    // enum later.
    default:
        return Platform::GAProgressionStatus::Start;
    }
}

}

GAProvider::GAProvider() : Provider(PROVIDER_NAME)
{
    if (Platform::GameAnalyticsSdk* sdk = Sdk())
    {
        sdk->Initialize();
    }
}

void GAProvider::SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber, ProgressPhase progressPhase,
                                      ProgressState progressState, std::int32_t score)
{
    Platform::GameAnalyticsSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    // The numbers are written without padding or range check: level 3, stage 12 gives "Level_3"
    // and "Stage_12".
    const std::string level = "Level_" + std::to_string(levelNumber);
    const std::string stage = "Stage_" + std::to_string(stageNumber);
    const std::string phase = progressPhase == ProgressPhase::FIGHT_WITH_BOSS ? "Fight_With_Boss" : "Level_Progress";
    // The value -1 stands for "no score" and selects the call without one. A score of 0 is a real
    // result and is sent.
    if (score == -1)
    {
        sdk->NewProgressionEvent(StatusOf(progressState), level, stage, phase);
    }
    else
    {
        sdk->NewProgressionEvent(StatusOf(progressState), level, stage, phase, score);
    }
}

void GAProvider::LogAdEventInternal(const std::string& eventName)
{
    if (Platform::GameAnalyticsSdk* sdk = Sdk())
    {
        sdk->NewDesignEvent(eventName);
    }
}

}
