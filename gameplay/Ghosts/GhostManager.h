#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Ghosts/GhostData.h"

namespace QVGameplay
{

// Records a run of a moving object while its caller feeds it the pose every frame, sampled at
// `m_frameRate` frames per second of scaled time since the last single scene load (at most one
// frame per call, so a slow game makes frames late rather than many), with numbered events and
// keyed extra values; saves it as "Track_l" + id + "_g" + n + ".bytes" under the data directory's
// "Resources/GhostData/" (a tool for building the ghosts that ship with the app); and loads a
// level's recordings from the app resources "GhostData/". A recording id must be letters, digits,
// "_" and "-" only: any other id (a path, say) writes nothing. Main thread only.
class GhostManager : public QVCore::Utils::MonoSingleton<GhostManager>
{
public:
    enum class CompareType : std::int32_t
    {
        TIME = 0,    // fastest first
        FRAMES = 1,  // most frames first
        RANDOM = 2,
    };

    static constexpr std::string_view RESOURCE_FOLDER = "GhostData/";
    static constexpr std::string_view SAVE_FOLDER = "Resources/GhostData/";
    static constexpr std::string_view FILE_EXTENSION = ".bytes";

    void SetFrameRate(float framesPerSecond) { m_frameRate = framesPerSecond; }
    float FrameRate() const { return m_frameRate; }
    void SetUseRubberBandingOnPlay(bool use) { m_useRubberBandingOnPlay = use; }
    static bool RubberBandingOnPlay();

    void StartRecording(const glm::vec3& pos, const glm::quat& rot);
    void Record(const glm::vec3& pos, const glm::quat& targetRotation);
    void PauseRecording() { m_paused = true; }
    void ResumeRecording() { m_paused = false; }
    bool IsRecording() const { return m_record; }
    void RecordEvent(std::int32_t recordedEvent);
    void AddMetadata(std::int32_t key, const glm::vec3& value);
    void AddMetadata(std::int32_t key, float value);
    void AddMetadata(std::int32_t key, std::int32_t value);
    // Ends the recording and saves it; false when nothing was written (no recording, a refused id
    // or a file error, which is reported).
    bool FinishRecording(const std::string& id);
    const std::vector<GhostFrame>& RecordedFrames() const { return m_ghostDataList; }

    // The first name of `id` that neither the app resources nor the save folder holds yet.
    std::string NextFileName(const std::string& id) const;
    int FileCount(const std::string& id) const;
    static std::string GhostFileName(const std::string& id, int ghostNum);
    static bool GhostFileExists(const std::string& id, int ghostNum);
    static bool IsValidRecordingId(std::string_view id);

    int BuildFileNamesForLevel(const std::string& levelID, CompareType compareType);
    int GetNumLoadedRecordings() const { return static_cast<int>(m_loadedGhostFiles.size()); }
    const GhostData* GetGhostData(int index) const;
    std::optional<GhostData> GetAndRemoveGhostData(int index);
    std::optional<GhostData> LoadGhostData(const std::string& fileName) const { return RetrieveGhostData(fileName); }
    std::optional<GhostData> RetrieveGhostData(const std::string& fileName) const;

protected:
    void Init() override;

private:
    void WriteFrame(const glm::vec3& pos, const glm::quat& rot, std::int32_t events);
    bool Save(const std::string& id);

    float m_frameRate = 30.0f;
    bool m_useRubberBandingOnPlay = false;
    bool m_record = false;
    std::vector<std::int32_t> m_pendingEvents;
    std::vector<GhostMetadata> m_pendingMetadata;
    std::vector<GhostFrame> m_ghostDataList;
    float m_nextFrameTime = 0.0f;
    float m_frameDuration = 0.0f;
    float m_finishingTime = -1.0f;
    float m_recordingStartTime = 0.0f;
    std::vector<GhostData> m_loadedGhostFiles;
    bool m_paused = false;
};

}
