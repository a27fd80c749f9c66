/*
 * Fills three score labels from the score manager and, on a game-over screen, decides which record
 * tags and objects are shown. Placement changes and enabling lead to SetUp, which writes the
 * starting values or hands over to SetUpGameOver. During a game, score events go straight to the
 * score label. Labels and objects are resolved through their Ref at each use, and an empty one is
 * skipped.
 */
#include "gameplay/Score/ScoreWidget.h"

#include "core/Audio/AudioSoundList.h"
#include "core/Zazoruze.h"
#include "gameplay/Score/ScoreManager.h"

namespace QVGameplay
{

namespace
{

void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* live = object.Get())
    {
        live->SetActive(active);
    }
}

void PlayNewRecordSound()
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    if (audio == nullptr)
    {
        return;
    }
    if (const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio->AudioSoundList())
    {
        audio->PlaySFX(sounds->NewRecord, 0, true, false, {}, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
    }
}

}

void ScoreWidget::OnStart()
{
    if (m_where == TYPE::GAME)
    {
        m_scoreChanged = ScoreManager::ScoreChanged.Connect([this](std::int32_t score) { SetScore(score); });
    }
    m_placementChanged = ScoreManager::PlacementChanged.Connect([this] { SetUp(); });
    SetUp();
    m_started = true;
}

void ScoreWidget::OnEnabled()
{
    // Holds back an enable that comes before OnStart; the game-over set-up would otherwise run
    // twice, and the second pass would find the score already 0.
    if (m_started)
    {
        SetUp();
    }
}

void ScoreWidget::SetUp()
{
    ScoreManager* manager = ScoreManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    if (m_where == TYPE::GAMEOVER)
    {
        SetUpGameOver();
        return;
    }
    SetScore(0);
    SetBestScore(manager->BestScore());
    SetSessionScore(manager->BestSessionScore());
}

void ScoreWidget::SetUpGameOver()
{
    ScoreManager& manager = *ScoreManager::Instance();
    const std::int32_t score = manager.Score();
    const std::int32_t best = manager.BestScore();
    const std::int32_t sessionBest = manager.BestSessionScore();
    // The comparison is strict: with a best of 80 and a session best of 40, a score of 80 is a
    // session best only, while 81 is a new record.
    const bool newRecord = best < score;
    if (m_bestTag)
    {
        SetActive(m_bestTag, newRecord);
        if (newRecord)
        {
            PlayNewRecordSound();
        }
    }
    SetActive(m_dailyBestTag, sessionBest < score && !newRecord);
    for (const Platform::Ref<Platform::SceneObject>& object : m_toDisableOnBest)
    {
        SetActive(object, !newRecord);
    }
    for (const Platform::Ref<Platform::SceneObject>& object : m_toDisableOnSessionBest)
    {
        SetActive(object, sessionBest >= score);
    }
    SetScore(score);
    SetBestScore(best);
    SetSessionScore(sessionBest);
    // Must come last, because it resets the score and may raise both records, while the tags and
    // labels above need the earlier values.
    manager.UpdateScores();
}

void ScoreWidget::Write(const Platform::Ref<Platform::TextLabel>& label, std::int32_t value) const
{
    if (Platform::TextLabel* live = label.Get())
    {
        live->SetText(std::to_string(value) + m_suffix);
    }
}

void ScoreWidget::SetScore(std::int32_t value)
{
    Write(m_score, value);
}

void ScoreWidget::SetBestScore(std::int32_t value)
{
    Write(m_bestScore, value);
}

void ScoreWidget::SetSessionScore(std::int32_t value)
{
    Write(m_sessionBestScore, value);
}

}
