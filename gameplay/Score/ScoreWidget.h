#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// Shows the score manager's score and records on a start screen, during the game (following each
// new score) or on a game-over screen, where it marks a new record and ends the run
// (`ScoreManager::UpdateScores`, once per set-up). The set-up runs before the first frame, again
// when the placement changes and whenever the widget is enabled again. Every label and object may
// be absent. Main thread only.
class ScoreWidget : public Platform::Component
{
public:
    enum class TYPE : std::int32_t
    {
        START = 0,
        GAME = 1,
        GAMEOVER = 2,
    };

    void SetWhere(TYPE where) { m_where = where; }
    void SetScoreText(Platform::TextLabel* label) { m_score = label; }
    void SetBestScoreText(Platform::TextLabel* label) { m_bestScore = label; }
    void SetSessionBestScoreText(Platform::TextLabel* label) { m_sessionBestScore = label; }
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    // Shown exactly on a new record, with the shared "NewRecord" sound.
    void SetBestTag(Platform::SceneObject* tag) { m_bestTag = tag; }
    // Shown on a session best that is not a new record.
    void SetDailyBestTag(Platform::SceneObject* tag) { m_dailyBestTag = tag; }
    // Hidden on a new record.
    void AddToDisableOnBest(Platform::SceneObject* object) { m_toDisableOnBest.emplace_back(object); }
    // Hidden on a session best.
    void AddToDisableOnSessionBest(Platform::SceneObject* object) { m_toDisableOnSessionBest.emplace_back(object); }

    // Each writes the number in decimal digits and the suffix into its label.
    void SetScore(std::int32_t value);
    void SetBestScore(std::int32_t value);
    void SetSessionScore(std::int32_t value);

    void OnStart() override;
    void OnEnabled() override;

private:
    void SetUp();
    void SetUpGameOver();
    void Write(const Platform::Ref<Platform::TextLabel>& label, std::int32_t value) const;

    TYPE m_where = TYPE::START;
    bool m_tallyScore = true;
    Platform::Ref<Platform::TextLabel> m_score;
    Platform::Ref<Platform::TextLabel> m_bestScore;
    Platform::Ref<Platform::TextLabel> m_sessionBestScore;
    std::string m_suffix;
    bool m_tallyBests = true;
    bool m_useUpdatedRecords = false;
    Platform::Ref<Platform::SceneObject> m_bestTag;
    Platform::Ref<Platform::SceneObject> m_dailyBestTag;
    std::vector<Platform::Ref<Platform::SceneObject>> m_toDisableOnBest;
    std::vector<Platform::Ref<Platform::SceneObject>> m_toDisableOnSessionBest;
    bool m_started = false;
    Platform::EventConnection m_scoreChanged;
    Platform::EventConnection m_placementChanged;
};

}
