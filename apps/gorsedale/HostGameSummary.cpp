/*
 * Turns the state of the running game into `name: value` lines, and builds the callback that puts
 * a chosen level and stage into the progress manager. The lines draw on two sources: the game's
 * managers, asked at the moment of the call, and the counts the game watch has gathered since it
 * was last attached. The summary tests Exist() on a manager before reading it, so a run that never
 * brought one up still yields every line, with a fallback value.
 */
#include "apps/gorsedale/HostGameSummary.h"

#include <charconv>
#include <memory>

#include "apps/gorsedale/HostGameWatch.h"
#include "core/UI/ScreenManager.h"
#include "game/Flow/GameManager.h"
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

// Asks the screen manager directly, while the watch's TopScreen() is only as fresh as its last
// AfterFrame. A missing manager and a manager without a current screen both read "none".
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
        // Calling an empty std::function throws, so the caller has to test the result before
        // running it.
        return {};
    }
    // The pair is copied into the callback, which may run after the caller's optional is gone. The
    // manager is looked up only when the callback runs.
    return [pair = *startAt] {
        QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
        progress->OverrideLevel(pair.level);
        progress->OverrideStage(pair.stage);
    };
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
    // std::to_chars writes no terminating zero, so the string below is cut at the returned
    // pointer. The format is fixed with two decimals whatever the locale: 0.5 prints as 0.50.
    const auto written = std::to_chars(progress, progress + sizeof progress,
                                       run != nullptr ? run->GetStageProgress() : 0.0f, std::chars_format::fixed, 2);
    lines.push_back(Line("stage progress", std::string(progress, written.ptr)));
    // Count() looks events up by their script name and answers 0 for one it does not know, so
    // these strings must match the watch's table exactly; a misspelt name would read as an event
    // that never came.
    const HostGameWatch& watch = HostGameWatch::Instance();
    lines.push_back(Count("restarted game events", watch.Count("RestartedGame")));
    lines.push_back(Count("game started events", watch.Count("GameStarted")));
    lines.push_back(Count("countdown started events", watch.Count("CountdownStarted")));
    lines.push_back(Count("countdown finished events", watch.Count("CountdownFinished")));
    lines.push_back(Count("stage complete events", watch.Count("StageComplete")));
    lines.push_back(Count("level complete events", watch.Count("LevelComplete")));
    lines.push_back(Count("game over events", watch.Count("GameOver")));
    lines.push_back(Count("level generated events", watch.Count("LevelGenerated")));
    return lines;
}
