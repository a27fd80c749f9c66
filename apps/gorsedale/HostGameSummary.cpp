#include "apps/gorsedale/HostGameSummary.h"

#include <charconv>
#include <memory>

#include "core/UI/ScreenManager.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "gameplay/Progress/GameProgressManager.h"

namespace
{

std::string Line(const char* name, const std::string& value)
{
    return std::string(name) + ": " + value;
}

std::string Count(const char* name, std::int32_t count)
{
    return Line(name, std::to_string(count));
}

std::string TopScreenName()
{
    const auto* screens =
        QVUserInterface::ScreenManager::Exist() ? QVUserInterface::ScreenManager::Instance() : nullptr;
    const QVUserInterface::Screen* top = screens != nullptr ? screens->GetCurrentScreen() : nullptr;
    return top != nullptr ? top->Owner().Name() : std::string("none");
}

}

std::function<void()> SaveStartAt(const std::optional<HostStartAt>& startAt)
{
    if (!startAt)
    {
        return {};
    }
    return [pair = *startAt] {
        QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
        progress->OverrideLevel(pair.level);
        progress->OverrideStage(pair.stage);
    };
}

HostGameSummary::HostGameSummary()
{
    const auto counter = [this](std::int32_t& count) { return [&count] { ++count; }; };
    m_connections.push_back(GameplayEvents::RestartedGame.Connect(counter(m_restartedGame)));
    m_connections.push_back(GameplayEvents::GameStarted.Connect(counter(m_gameStarted)));
    m_connections.push_back(GameplayEvents::CountdownStartedEvent.Connect(counter(m_countdownStarted)));
    m_connections.push_back(GameplayEvents::CountdownFinishedEvent.Connect(counter(m_countdownFinished)));
    m_connections.push_back(GameplayEvents::StageComplete.Connect(counter(m_stageComplete)));
    m_connections.push_back(GameplayEvents::LevelComplete.Connect(counter(m_levelComplete)));
    m_connections.push_back(GameplayEvents::GameOver.Connect(counter(m_gameOver)));
    m_connections.push_back(GameplayEvents::LevelGeneratedEvent.Connect(counter(m_levelGenerated)));
}

std::vector<std::string> HostGameSummary::Lines() const
{
    std::vector<std::string> lines;
    const bool hasProgress = QVGameplay::GameProgressManager::Exist();
    lines.push_back(Line("saved pair", hasProgress
                                           ? std::to_string(QVGameplay::GameProgressManager::CurrentLevel()) + ":" +
                                                 std::to_string(QVGameplay::GameProgressManager::CurrentStage())
                                           : std::string("none")));
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    const std::shared_ptr<ProjectLevel> level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    lines.push_back(Line("level client id", level ? level->clientID : std::string("none")));
    lines.push_back(Line("level list source", levels == nullptr             ? "none"
                                              : levels->LevelsFromBackEnd() ? "back-end"
                                                                            : "local"));
    lines.push_back(Count("stage scenes loaded", levels != nullptr ? levels->LoadedStageSceneCount() : 0));
    lines.push_back(Line("top screen", TopScreenName()));
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    lines.push_back(Line("driving", run != nullptr && run->gameplayStarted() ? "yes" : "no"));
    char progress[32];
    const auto written = std::to_chars(progress, progress + sizeof progress,
                                       run != nullptr ? run->GetStageProgress() : 0.0f, std::chars_format::fixed, 2);
    lines.push_back(Line("stage progress", std::string(progress, written.ptr)));
    lines.push_back(Count("restarted game events", m_restartedGame));
    lines.push_back(Count("game started events", m_gameStarted));
    lines.push_back(Count("countdown started events", m_countdownStarted));
    lines.push_back(Count("countdown finished events", m_countdownFinished));
    lines.push_back(Count("stage complete events", m_stageComplete));
    lines.push_back(Count("level complete events", m_levelComplete));
    lines.push_back(Count("game over events", m_gameOver));
    lines.push_back(Count("level generated events", m_levelGenerated));
    return lines;
}
