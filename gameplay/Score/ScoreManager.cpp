/*
 * Counts a running score for one placement at a time and keeps two bests beside it, one for the
 * session in memory and one in the preference store. The running score reaches the bests only
 * through `UpdateScores`, which then sets it to zero.
 */
#include "gameplay/Score/ScoreManager.h"

#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace QVGameplay
{

namespace
{

Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

}

std::string ScoreManager::BestScoreKey(std::string_view placement)
{
    return std::string(BEST_SCORE) + std::string(placement);
}

std::int32_t ScoreManager::StoredBest(std::string_view placement)
{
    const Platform::PreferenceStore* store = Store();
    return store != nullptr ? store->GetInt(BestScoreKey(placement), 0) : 0;
}

// Reloads both bests for the current placement, with 0 where none is known.
void ScoreManager::InternalInit()
{
    m_score = 0;
    const auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session != m_sessionScoreSave.end() ? session->second : 0;
    m_bestScore = StoredBest(m_scorePlacement);
}

void ScoreManager::ChangePlacement(const std::string& newPlacement)
{
    // Choosing the current placement again keeps the running score; a real change drops it without
    // counting it towards a best.
    if (newPlacement == m_scorePlacement)
    {
        return;
    }
    m_scorePlacement = newPlacement;
    InternalInit();
    // Sent after the reload, so listeners read the new placement's values.
    SendPlacementChangedChangedEvent();
}

void ScoreManager::AddScore(std::int32_t addScore)
{
    m_score += addScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(std::int32_t newScore)
{
    if (newScore == m_score)
    {
        return;
    }
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::UpdateScores()
{
    // With a best of 50, a session best of 20 and a score of 30, only the session best changes, to
    // 30. A tie writes nothing.
    if (m_score > m_bestScore)
    {
        m_bestScore = m_score;
        if (Platform::PreferenceStore* store = Store())
        {
            store->SetInt(BestScoreKey(m_scorePlacement), m_bestScore);
        }
    }
    if (m_score > m_bestSessionScore)
    {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_bestSessionScore;
    }
    // This reset sends no score event.
    m_score = 0;
}

std::int32_t ScoreManager::GetBestScore(std::string_view placement) const
{
    if (placement.empty() || placement == m_scorePlacement)
    {
        return m_bestScore;
    }
    return StoredBest(placement);
}

}
