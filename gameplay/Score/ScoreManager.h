#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// The score of the current run and two records for the current placement (a named score table: a
// mode, a level): the all-time best, kept in the preference store under "bestScore" followed by the
// placement name, and the session best, kept in memory until the app ends. The best is read and
// written in that one place only. Main thread only.
class ScoreManager : public QVCore::Utils::MonoSingleton<ScoreManager>
{
public:
    static constexpr std::string_view DEFAULT = "Detaulf";
    static constexpr std::string_view BEST_SCORE = "bestScore";

    static constinit inline Platform::Event<std::int32_t> ScoreChanged;
    static constinit inline Platform::Event<> PlacementChanged;

    // Score 0 and the placement's two records read again.
    void InternalInit();
    // Switches to another placement (reading its records) and raises `PlacementChanged`; the
    // placement already in use changes nothing.
    void ChangePlacement(const std::string& newPlacement);
    void AddScore(std::int32_t addScore);
    void SetScore(std::int32_t newScore);
    // End of a run: a higher score becomes the best (stored) and the session best; the score is 0.
    void UpdateScores();
    // The stored best of a placement; an empty name or the current one gives the current best.
    std::int32_t GetBestScore(std::string_view placement = {}) const;

    std::int32_t Score() const { return m_score; }
    std::int32_t BestScore() const { return m_bestScore; }
    std::int32_t BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

    static void SendScoreChangedEvent(std::int32_t newValue) { ScoreChanged.Send(newValue); }
    static void SendPlacementChangedChangedEvent() { PlacementChanged.Send(); }

    // The preference key of a placement's best score.
    static std::string BestScoreKey(std::string_view placement);

protected:
    void Init() override { InternalInit(); }

private:
    static std::int32_t StoredBest(std::string_view placement);

    std::int32_t m_score = 0;
    std::int32_t m_bestScore = 0;
    std::int32_t m_bestSessionScore = 0;
    std::string m_scorePlacement{DEFAULT};
    // Session bests by placement; they live as long as the application.
    std::map<std::string, std::int32_t, std::less<>> m_sessionScoreSave;
};

}
