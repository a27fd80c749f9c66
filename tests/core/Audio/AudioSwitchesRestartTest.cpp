/*
 * Runs one save folder through two application lifetimes and checks that the music and SFX
 * switches set in the first are found again in the second and choose the mixer snapshot there.
 * Loading the registered scene builds the audio interface and hands it to the bootstrap, so the
 * order in both runs is application, scene registration, scene load, then the checks. The tests
 * reach the mixer through the interface found in the scene, because the handle that built it is
 * local to the scene builder.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/Interface/AudioInterface.h"
#include "core/Bootstrap.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "tests/core/Audio/AudioRig.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

constexpr const char* SCENE_NAME = "AudioBoot";

// A first scene whose start-up object carries the audio interface over the game mixer.
void RegisterAudioBootScene()
{
    Platform::SceneManager::RegisterScene(SCENE_NAME, [](Platform::Scene) {
        Platform::SceneObject* startUp = Platform::SceneObject::Create("StartUp");
        const AudioTest::GameMixer mixer;
        QVAudio::Interface::AudioInterface* audioInterface = AudioTest::AddAudioInterface(*startUp, mixer);
        startUp->AddComponent<QVCore::Bootstrap>()->SetAudioInterface(audioInterface);
    });
}

std::string CurrentSnapshot()
{
    // A missing interface or snapshot gives an empty string, so it shows up as a mismatch with the
    // expected name.
    auto* audioInterface = Platform::SceneManager::FindFirst<QVAudio::Interface::AudioInterface>(true);
    const auto snapshot = audioInterface != nullptr ? audioInterface->GetAudioMixer()->CurrentSnapshot() : nullptr;
    return snapshot != nullptr ? snapshot->Name() : std::string();
}

TEST(AudioSwitchesRestartTest, TheSwitchesSurviveARestartAndChooseTheSnapshotAtStartUp)
{
    struct Case
    {
        bool music;
        bool sfx;
        const char* snapshot;
    };
    // With music off and SFX on, the expected snapshot is "SFX", the one that silences the music
    // group. Both switches on needs no row, as the first run already checks it against "All".
    const std::vector<Case> cases = {{false, true, "SFX"}, {true, false, "Music"}, {false, false, "None"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.snapshot);
        // A new folder per case gives the first run no saved switches; it is declared outside the
        // inner scope because both applications use it.
        StartupTest::DataDir dir;
        {
            auto app = dir.MakeApp();
            RegisterAudioBootScene();
            ASSERT_TRUE(Platform::SceneManager::LoadScene(SCENE_NAME));
            QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
            ASSERT_NE(audio, nullptr);
            EXPECT_TRUE(audio->MusicEnabled()) << "a first run starts with both switches on";
            EXPECT_TRUE(audio->SFXEnabled());
            EXPECT_EQ(CurrentSnapshot(), "All");
            audio->SetMusicEnabled(c.music);
            audio->SetSFXEnabled(c.sfx);
            // The first application is quit and destroyed before the second is made, so the
            // switches can reach the second run only through the folder.
            app->Quit();
        }
        auto app = dir.MakeApp();
        RegisterAudioBootScene();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(SCENE_NAME));
        QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->MusicEnabled(), c.music);
        EXPECT_EQ(audio->SFXEnabled(), c.sfx);
        EXPECT_EQ(CurrentSnapshot(), c.snapshot);
    }
}

}
