/*
 * Covers ghosts from recording to replay: the manager samples positions and events into frames and
 * saves them under numbered names, the data file turns them into text and back, and the player
 * feeds them to a controller over time. Recording tests alternate application steps with Record
 * calls, since elapsed time decides whether a frame is written. Playback tests either push time in
 * directly through InternalUpdate or let the frame loop do it.
 */
#include "gameplay/Ghosts/GhostManager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "gameplay/Ghosts/GhostPlayer.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::GhostData;
using QVGameplay::GhostDataFile;
using QVGameplay::GhostFrame;
using QVGameplay::GhostManager;
using QVGameplay::GhostMetadata;
using QVGameplay::GhostPlayer;

const glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

// An application whose data and resource folders are its own temporary ones.
struct GhostRig
{
    TestSupport::TempDirectory root{"qv-ghost-test"};
    std::filesystem::path assets = root.Path() / "assets";
    std::filesystem::path data = root.Path() / "data";
    // Config reads the two paths and creates the asset folder, so root, assets and data must be
    // declared before the application, and the manager after it.
    TestSupport::TestApp app{Config()};
    GhostManager& manager = *GhostManager::Instance();

    Platform::ApplicationConfig Config()
    {
        std::filesystem::create_directories(assets / "GhostData");
        Platform::ApplicationConfig config;
        config.dataDir = data;
        config.assetsDir = assets;
        return config;
    }

    // Puts a recording among the read-only assets, as if delivered with the game, while Saved
    // points into the data folder where finished recordings go. The temporary stream closes at the
    // end of the statement, so the file is complete before anything loads it.
    void Ship(const std::string& name, const GhostData& ghost)
    {
        std::ofstream(assets / "GhostData" / (name + ".bytes")) << GhostDataFile::Write(ghost);
    }
    std::filesystem::path Saved(const std::string& name) const
    {
        return data / "Resources" / "GhostData" / (name + ".bytes");
    }
};

// Frame k lies at x = k, so a replayed x reads directly as a position in frames.
GhostData Straight(int frames, float frameRate = 30.0f, float recordingTime = 0.0f)
{
    GhostData ghost{"", recordingTime, frameRate, {}};
    for (int k = 0; k < frames; ++k)
    {
        ghost.m_frames.push_back({{static_cast<float>(k), 0.0f, 0.0f}, IDENTITY, 0, {}});
    }
    return ghost;
}

TEST(GhostManagerTest, RecordsAtThirtyFramesASecondAtMostOneFramePerCall)
{
    GhostRig rig;
    rig.manager.StartRecording({0, 0, 0}, IDENTITY);
    std::vector<int> writingCalls;
    for (int call = 1; call <= 8; ++call)
    {
        // Frame 0 is written by StartRecording. Call 1 at 0.021 s is short of 1/30 s, call 2 at
        // 0.042 s passes it, call 3 at 0.063 s is short of 2/30 s, and call 4 at 0.084 s passes
        // that. Five calls write, which makes six frames in all.
        rig.app.Step(1, 0.021);
        const std::size_t before = rig.manager.RecordedFrames().size();
        rig.manager.Record({static_cast<float>(call), 0, 0}, IDENTITY);
        if (rig.manager.RecordedFrames().size() > before)
        {
            writingCalls.push_back(call);
        }
    }
    EXPECT_EQ(writingCalls, (std::vector<int>{2, 4, 5, 7, 8})) << "frame k once more than k/30 s have passed";

    // A pause stops frames from being added but not the clock: the saved time below still includes
    // this 0.1 s.
    rig.manager.PauseRecording();
    rig.app.Step(1, 0.1);
    rig.manager.Record({0, 0, 0}, IDENTITY);
    EXPECT_EQ(rig.manager.RecordedFrames().size(), 6u);
    rig.manager.ResumeRecording();
    ASSERT_TRUE(rig.manager.FinishRecording("7"));
    const std::optional<GhostData> saved =
        GhostDataFile::Read(Platform::FileSystem::ReadAllText(rig.Saved("Track_l7_g0")).value_or(""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->m_recordingTime, 8 * 0.021f + 0.1f, 1e-4f);
    EXPECT_EQ(saved->m_fileName, "Track_l7_g0");
    EXPECT_EQ(saved->m_frames.size(), 6u);

    // The first file already holds number 0, so the same id now gets number 1.
    rig.manager.StartRecording({0, 0, 0}, IDENTITY);
    ASSERT_TRUE(rig.manager.FinishRecording("7"));
    EXPECT_TRUE(std::filesystem::exists(rig.Saved("Track_l7_g1"))) << "a second recording never overwrites";
}

TEST(GhostManagerTest, EventsBecomeBitsAndMetadataJoinsTheNextFrame)
{
    GhostRig rig;
    rig.manager.RecordEvent(1);
    rig.manager.StartRecording({0, 0, 0}, IDENTITY);
    // Each event sets the bit of its number modulo 32: 0 and 3 give 1 + 8 = 9, 33 wraps to bit 1
    // and gives 2, and a repeated 31 sets its bit just once.
    const std::vector<std::vector<int>> eventsPerFrame = {{0, 3}, {33}, {}, {31, 31}};
    for (const std::vector<int>& events : eventsPerFrame)
    {
        for (int event : events)
        {
            rig.manager.RecordEvent(event);
        }
        rig.manager.AddMetadata(5, 2.5f);
        // Each step is longer than 1/30 s, so every Record call writes a frame and takes the
        // queued events with it.
        rig.app.Step(1, 0.05);
        rig.manager.Record({0, 0, 0}, IDENTITY);
    }
    const std::vector<GhostFrame>& frames = rig.manager.RecordedFrames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].events, 0) << "nothing is queued before a recording";
    EXPECT_EQ(frames[1].events, 9);
    EXPECT_EQ(frames[2].events, 2);
    EXPECT_EQ(frames[3].events, 0);
    // Bit 31 is the sign bit of the stored integer, hence the unsigned comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(frames[4].events), 1u << 31);
    EXPECT_EQ(frames[1].metadata, (std::vector<GhostMetadata>{GhostMetadata::FromFloat(5, 2.5f)}));
}

TEST(GhostManagerTest, HostileIdsWriteNothing)
{
    GhostRig rig;
    // Separators, dots, spaces and an empty id are refused, since the id becomes part of a file
    // name.
    for (const char* id : {"../x", "a/b", "", "a b", "..", "x\\y"})
    {
        rig.manager.StartRecording({0, 0, 0}, IDENTITY);
        rig.app.ExpectError("id refused");
        EXPECT_FALSE(rig.manager.FinishRecording(id)) << id;
        // A refused id still ends the recording, so its frames cannot be saved by a second attempt
        // with a better id.
        EXPECT_FALSE(rig.manager.IsRecording());
    }
    EXPECT_FALSE(std::filesystem::exists(rig.data / "Resources"));
    EXPECT_FALSE(std::filesystem::exists(rig.root.Path() / "x.bytes"));
    EXPECT_TRUE(GhostManager::IsValidRecordingId("Level_3-b"));
}

TEST(GhostManagerTest, LoadsConsecutiveFilesOfALevelInTheOrderAsked)
{
    GhostRig rig;
    rig.Ship("Track_l2_g0", Straight(10, 30.0f, 9.0f));
    rig.Ship("Track_l2_g1", Straight(40, 30.0f, 4.0f));
    // Number 2 is left out on purpose: loading counts up from 0 and stops at the first gap.
    rig.Ship("Track_l2_g3", Straight(90, 30.0f, 1.0f));
    rig.Ship("Track_l4_g0", Straight(5));

    EXPECT_EQ(rig.manager.BuildFileNamesForLevel("2", GhostManager::CompareType::TIME), 2) << "file 3 is not reached";
    // TIME puts the shortest recording first, 4 s before 9 s, whereas FRAMES puts the one with the
    // most frames first, 40 before 10.
    EXPECT_EQ(rig.manager.GetGhostData(0)->m_recordingTime, 4.0f);
    rig.manager.BuildFileNamesForLevel("2", GhostManager::CompareType::FRAMES);
    EXPECT_EQ(rig.manager.GetGhostData(0)->m_frames.size(), 40u);
    rig.manager.BuildFileNamesForLevel("2", GhostManager::CompareType::RANDOM);
    // A random order cannot be predicted, so only the count is checked. It is still 2 because each
    // build replaces the previous list.
    EXPECT_EQ(rig.manager.GetNumLoadedRecordings(), 2);
    EXPECT_EQ(rig.manager.GetGhostData(2), nullptr);
    EXPECT_EQ(rig.manager.GetGhostData(-1), nullptr);
    EXPECT_TRUE(rig.manager.GetAndRemoveGhostData(1).has_value());
    // Removing an entry shrinks the list, so index 1 is now out of range.
    EXPECT_FALSE(rig.manager.GetAndRemoveGhostData(1).has_value());
    EXPECT_EQ(rig.manager.GetNumLoadedRecordings(), 1);
    // The next name fills the first gap, although number 3 exists.
    EXPECT_EQ(rig.manager.NextFileName("2"), "Track_l2_g2");
    EXPECT_EQ(rig.manager.FileCount("4"), 1);
}

TEST(GhostDataFileTest, RoundTripsAndKeepsItsKeyOrder)
{
    GhostData ghost{"Track_l1_g0", 12.75f, 30.0f, {}};
    GhostFrame frame{{1.5f, -2.0f, 1e-3f}, glm::normalize(glm::quat(0.9f, 0.1f, 0.2f, 0.3f)), 9, {}};
    frame.AddMetadata(GhostMetadata::FromVector(1, {1, 2, 3}));
    frame.AddMetadata(GhostMetadata::FromInt(2, -7));
    ghost.m_frames = {frame, GhostFrame{}};
    const std::string text = GhostDataFile::Write(ghost);
    EXPECT_LT(text.find("\"m_fileName\""), text.find("\"m_recordingTime\""));
    EXPECT_LT(text.find("\"m_frameRate\""), text.find("\"m_frames\""));
    // Compares every value exactly, so the text must carry enough digits to restore each float
    // unchanged.
    EXPECT_EQ(GhostDataFile::Read(text), ghost);

    EXPECT_FALSE(GhostDataFile::Read("[1, 2]").has_value());
    EXPECT_FALSE(GhostDataFile::Read("{\"m_frames\": ").has_value());
    const std::optional<GhostData> odd =
        GhostDataFile::Read(R"({"m_frameRate": -5, "m_frames": [3, {"events": "x"}]})");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->m_frameRate, 0.0f);
    EXPECT_EQ(odd->m_frames.size(), 1u);
}

// A controller that records what the player told it.
class Replay : public Platform::Component, public QVGameplay::IGhostPlayerInterface
{
public:
    bool moving = true;
    float rubberBand = 1.0f;
    int finished = 0;
    glm::vec3 position{0.0f};
    std::vector<int> events;

    void SetRecordData(const glm::vec3& p, const glm::quat&, const std::vector<GhostMetadata>*) override
    {
        // Rotation and metadata are ignored, because the playback tests judge by position and
        // events.
        position = p;
    }
    void TriggerEvent(std::int32_t recordedEvent, const std::vector<GhostMetadata>&) override
    {
        events.push_back(recordedEvent);
    }
    void Finish() override { ++finished; }
    bool IsMoving() override { return moving; }
    float RubberbandingValue() override { return rubberBand; }
};

struct PlaybackRig
{
    GhostRig rig;
    Platform::SceneObject* object = Platform::SceneObject::Create("Ghost");
    Replay* replay = object->AddComponent<Replay>();
    GhostPlayer* player = object->AddComponent<GhostPlayer>();

    explicit PlaybackRig(GhostData ghost)
    {
        // Playback blends in from where the object stands, so this gives the blend a start clearly
        // apart from frame 0.
        object->GetTransform().SetPosition({-10, 0, 0});
        player->RegisterAiController(replay);
        player->StartPlayback(std::move(ghost));
        // A frame of zero length lets the components start up without moving the playback time.
        rig.app.Step(1, 0.0);
    }
};

TEST(GhostPlayerTest, InterpolatesBetweenFramesAndBlendsInFromTheStart)
{
    PlaybackRig p(Straight(60));
    // Without a blend the position comes from the recording alone: 45.5 / 30 s falls midway
    // between frames 45 and 46.
    p.player->SetLerpTime(0.0f);
    p.player->InternalUpdate(45.5f / 30.0f);
    EXPECT_NEAR(p.replay->position.x, 45.5f, 1e-3f);

    PlaybackRig blended(Straight(60));
    blended.player->InternalUpdate(1.5f);
    // After 1.5 s the recording is at x = 45 and half of the blend is done, so the result is -10 +
    // 55 * 0.5 = 17.5.
    EXPECT_NEAR(blended.replay->position.x, -10.0f + (45.0f + 10.0f) * 0.5f, 1e-3f) << "halfway through 3 s";
}

TEST(GhostPlayerTest, EventsFireOnceInBitOrderAndRewindDoesNotRepeatThem)
{
    GhostData ghost = Straight(30);
    ghost.m_frames[2].events = 9;
    ghost.m_frames[5].events = 2;
    PlaybackRig p(std::move(ghost));
    // Passes frame 2, whose value 9 holds bits 0 and 3, but not yet frame 5.
    p.player->InternalUpdate(4.0f / 30.0f);
    EXPECT_EQ(p.replay->events, (std::vector<int>{0, 3}));
    // Rewinding further than has been played stops at 0.
    p.player->Rewind(10.0f);
    EXPECT_EQ(p.player->PlaybackTime(), 0.0f);
    // Playback crosses frame 2 again without repeating its events; only bit 1 of frame 5 is new.
    p.player->InternalUpdate(6.0f / 30.0f);
    EXPECT_EQ(p.replay->events, (std::vector<int>{0, 3, 1}));

    p.replay->moving = false;
    p.player->InternalUpdate(1.0f);
    EXPECT_NEAR(p.player->PlaybackTime(), 6.0f / 30.0f, 1e-6f) << "nothing happens while not moving";
}

TEST(GhostPlayerTest, PlaysInTheFrameLoopWithRubberBandingAndFinishesBeforeTheLastFrame)
{
    PlaybackRig p(Straight(32));
    p.player->SetSpeedModifier(2.0f);
    // 25 steps of 0.02 s at double speed make 1.0 s, which is frame position 30. One more step
    // reaches 1.04 s, position 31.2, and ends the playback.
    p.rig.app.Step(25, 0.02);
    EXPECT_NEAR(p.player->PlaybackTime(), 1.0f, 1e-4f) << "physics steps at twice the speed";
    EXPECT_EQ(p.replay->finished, 0);
    p.rig.app.Step(1, 0.02);
    EXPECT_EQ(p.replay->finished, 1) << "frame 31 of 32 is the end";
    EXPECT_FALSE(p.player->IsPlaying());
    // Further frames must not report the end a second time.
    p.rig.app.Step(5, 0.02);
    EXPECT_EQ(p.replay->finished, 1);

    GhostRig other;
    // Set on the manager before playback starts. The controller's value of 0.5 then halves the
    // speed, so 50 steps of 0.02 s advance playback by 0.5 s.
    other.manager.SetUseRubberBandingOnPlay(true);
    Platform::SceneObject* object = Platform::SceneObject::Create("Banded");
    auto* replay = object->AddComponent<Replay>();
    replay->rubberBand = 0.5f;
    auto* player = object->AddComponent<GhostPlayer>();
    player->RegisterAiController(replay);
    player->StartPlayback(Straight(100));
    other.app.Step(50, 0.02);
    EXPECT_NEAR(player->PlaybackTime(), 0.5f, 1e-4f);
    // The reset is static and names no player; the one that is playing goes back to the beginning.
    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(player->PlaybackTime(), 0.0f);
}

}
