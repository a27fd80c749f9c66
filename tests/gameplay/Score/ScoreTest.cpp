/*
 * Checks how ScoreManager keeps the current score, the stored records and the session bests, and
 * how ScoreWidget shows them and closes a run. UpdateScores turns the score into records and sets
 * it back to 0, so the manager tests call it before they look at the bests. The game-over tests
 * use GameOverScreen, which prepares the old records, then sets a final score and adds a widget
 * that ends the run on the next step.
 */
#include "gameplay/Score/ScoreManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioSoundList.h"
#include "gameplay/ExtrasRig.h"
#include "gameplay/Score/ScoreWidget.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::ScoreManager;
using QVGameplay::ScoreWidget;

// The default of -1 tells a missing record from a stored 0. The key is put together by hand, so a
// change in the manager's key format shows up here.
std::int32_t StoredBest(GameplayTest::ExtrasRig& rig, const std::string& placement)
{
    return rig.App().Service<Platform::PreferenceStore>().GetInt("bestScore" + placement, -1);
}

TEST(ScoreManagerTest, RecordsLiveInThePreferenceStoreAndSessionBestsInMemory)
{
    GameplayTest::ExtrasRig rig;
    ScoreManager& manager = *ScoreManager::Instance();
    EXPECT_EQ(manager.Placement(), "Detaulf");

    manager.AddScore(70);
    manager.UpdateScores();
    // A lower result must leave both bests alone: 40 after 70 still gives 70, and the score
    // returns to 0 either way.
    manager.SetScore(40);
    manager.UpdateScores();
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(manager.BestScore(), 70);
    EXPECT_EQ(manager.BestSessionScore(), 70);
    EXPECT_EQ(StoredBest(rig, "Detaulf"), 70);

    manager.ChangePlacement("Desert");
    EXPECT_EQ(manager.BestScore(), 0);
    manager.SetScore(15);
    manager.UpdateScores();
    // With a name, the lookup reads another placement without switching to it; without one, it
    // uses the current placement, here Desert with 15.
    EXPECT_EQ(manager.GetBestScore("Detaulf"), 70);
    EXPECT_EQ(manager.GetBestScore(), 15);
    manager.ChangePlacement("Detaulf");
    EXPECT_EQ(manager.BestSessionScore(), 70) << "kept per placement for the session";

    rig.Restart();
    // The instance is fetched again because `manager` refers to the one from before the restart.
    ScoreManager& restarted = *ScoreManager::Instance();
    EXPECT_EQ(restarted.BestScore(), 70);
    EXPECT_EQ(restarted.BestSessionScore(), 0) << "session bests end with the app";
    EXPECT_EQ(restarted.GetBestScore("Desert"), 15);
}

TEST(ScoreManagerTest, EventsOnlyForRealChanges)
{
    GameplayTest::ExtrasRig rig;
    ScoreManager& manager = *ScoreManager::Instance();
    std::vector<int> scores;
    int placements = 0;
    Platform::EventConnection score = ScoreManager::ScoreChanged.Connect([&](std::int32_t s) { scores.push_back(s); });
    Platform::EventConnection placement = ScoreManager::PlacementChanged.Connect([&] { ++placements; });

    // Four score calls give three events. AddScore(0) and SetScore(5) both leave the score at 5,
    // and just one of them raises the event, hence the second 5 in the list.
    manager.AddScore(5);
    manager.AddScore(0);
    manager.SetScore(5);
    manager.SetScore(9);
    manager.ChangePlacement("Detaulf");
    EXPECT_EQ(scores, (std::vector<int>{5, 5, 9}));
    EXPECT_EQ(placements, 0);
    // A move to another placement also drops the running score, here from 9 to 0.
    manager.ChangePlacement("Hills");
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(manager.Score(), 0);
}

// The app, labels and tagged objects of a game-over screen. `rig` must stay the first member,
// since the audio source and the scene objects below are initialised after it in declaration order
// and need the running app.
struct GameOverScreen
{
    GameplayTest::ExtrasRig rig;
    Platform::AudioSource& sfx;
    Platform::TextLabel* score = Label("Score");
    Platform::TextLabel* best = Label("Best");
    Platform::TextLabel* session = Label("Session");
    Platform::SceneObject* bestTag = Platform::SceneObject::Create("BestTag");
    Platform::SceneObject* dailyTag = Platform::SceneObject::Create("DailyTag");
    Platform::SceneObject* hiddenOnBest = Platform::SceneObject::Create("HiddenOnBest");
    Platform::SceneObject* hiddenOnSessionBest = Platform::SceneObject::Create("HiddenOnSessionBest");

    // Builds records that one run could not leave behind. For (100, 80), a run of 80 sets the
    // session best to 80, and then 100 is written straight into the store as the all-time best.
    explicit GameOverScreen(int bestBefore, int sessionBefore) : sfx(rig.StartAudio(Sounds()))
    {
        ScoreManager& manager = *ScoreManager::Instance();
        manager.SetScore(sessionBefore);
        manager.UpdateScores();
        rig.App().Service<Platform::PreferenceStore>().SetInt(ScoreManager::BestScoreKey("Detaulf"), bestBefore);
        // Leaving the placement and coming back makes sure the manager works from the value just
        // stored. The session best survives the round trip, as it is kept per placement.
        manager.ChangePlacement("Other");
        manager.ChangePlacement("Detaulf");
    }

    // Sets the score and all widget fields before the step, because the widget does its game-over
    // work within that step.
    void Show(int finalScore)
    {
        ScoreManager::Instance()->SetScore(finalScore);
        auto* widget = Platform::SceneObject::Create("GameOver")->AddComponent<ScoreWidget>();
        widget->SetWhere(ScoreWidget::TYPE::GAMEOVER);
        widget->SetScoreText(score);
        widget->SetBestScoreText(best);
        widget->SetSessionBestScoreText(session);
        widget->SetSuffix(" pts");
        widget->SetBestTag(bestTag);
        widget->SetDailyBestTag(dailyTag);
        widget->AddToDisableOnBest(hiddenOnBest);
        widget->AddToDisableOnSessionBest(hiddenOnSessionBest);
        rig.Step();
    }

    static Platform::TextLabel* Label(const char* name)
    {
        return Platform::SceneObject::Create(name)->AddComponent<Platform::TextLabel>();
    }
    static std::shared_ptr<QVAudio::AudioSoundList> Sounds()
    {
        auto sounds = std::make_shared<QVAudio::AudioSoundList>();
        sounds->NewRecord = AudioTest::MakeClip("NewRecord", 1.0);
        return sounds;
    }
    // True only for exactly one start, so a sound played twice fails as well as one that is
    // missing.
    bool RecordSoundPlayed() { return rig.SoundsStarted("NewRecord") == 1; }
};

// 90 lies between the session best of 80 and the record of 100, so only the session side reacts.
// The labels show the bests from before the run, "80 pts" for the session, while the manager
// already holds 90.
TEST(ScoreWidgetTest, GameOverBelowTheBestButAboveTheSessionBest)
{
    GameOverScreen screen(100, 80);
    screen.Show(90);
    EXPECT_TRUE(screen.dailyTag->IsActiveSelf());
    EXPECT_FALSE(screen.bestTag->IsActiveSelf());
    EXPECT_FALSE(screen.RecordSoundPlayed());
    EXPECT_TRUE(screen.hiddenOnBest->IsActiveSelf());
    EXPECT_FALSE(screen.hiddenOnSessionBest->IsActiveSelf());
    EXPECT_EQ(screen.score->GetText(), "90 pts");
    EXPECT_EQ(screen.best->GetText(), "100 pts");
    EXPECT_EQ(screen.session->GetText(), "80 pts");
    EXPECT_EQ(ScoreManager::Instance()->BestSessionScore(), 90);
    EXPECT_EQ(ScoreManager::Instance()->BestScore(), 100);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0) << "the run ends once";
}

// 120 beats both bests, but the record takes precedence and the daily tag stays off. The label
// still reads 100 although the store already has 120.
TEST(ScoreWidgetTest, GameOverWithANewRecord)
{
    GameOverScreen screen(100, 80);
    screen.Show(120);
    EXPECT_TRUE(screen.bestTag->IsActiveSelf());
    EXPECT_FALSE(screen.dailyTag->IsActiveSelf());
    EXPECT_TRUE(screen.RecordSoundPlayed());
    EXPECT_FALSE(screen.hiddenOnBest->IsActiveSelf());
    EXPECT_EQ(screen.best->GetText(), "100 pts") << "the records as they were";
    EXPECT_EQ(StoredBest(screen.rig, "Detaulf"), 120);
}

TEST(ScoreWidgetTest, AGameWidgetFollowsTheScoreAndAStartWidgetShowsTheRecords)
{
    GameplayTest::ExtrasRig rig;
    ScoreManager::Instance()->SetScore(33);
    // Records 33 and resets the score, so the start widget has a best of 33 to show next to a
    // score of 0.
    ScoreManager::Instance()->UpdateScores();
    auto make = [](ScoreWidget::TYPE type, Platform::TextLabel* score, Platform::TextLabel* best) {
        auto* widget = Platform::SceneObject::Create("Widget")->AddComponent<ScoreWidget>();
        widget->SetWhere(type);
        widget->SetScoreText(score);
        widget->SetBestScoreText(best);
        return widget;
    };
    Platform::TextLabel* gameScore = GameOverScreen::Label("GameScore");
    Platform::TextLabel* startBest = GameOverScreen::Label("StartBest");
    Platform::TextLabel* startScore = GameOverScreen::Label("StartScore");
    // The game widget gets no best label, which also covers a widget with an optional text left
    // out.
    make(ScoreWidget::TYPE::GAME, gameScore, nullptr);
    make(ScoreWidget::TYPE::START, startScore, startBest);
    rig.Step();
    EXPECT_EQ(gameScore->GetText(), "0");
    EXPECT_EQ(startBest->GetText(), "33");

    // No step follows, so the game label has to change during the AddScore call itself.
    ScoreManager::Instance()->AddScore(12);
    EXPECT_EQ(gameScore->GetText(), "12");
    EXPECT_EQ(startScore->GetText(), "0") << "only a game widget follows the score";
}

}
