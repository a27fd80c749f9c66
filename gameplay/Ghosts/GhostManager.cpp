/*
 * Records ghosts and loads stored ones. `StartRecording` opens a run, `Record` samples poses at a
 * fixed rate, `RecordEvent` and `AddMetadata` queue extras for the next frame, and
 * `FinishRecording` writes a numbered file to the save folder. Loading is a separate path:
 * `BuildFileNamesForLevel` reads numbered recordings from the resources into `m_loadedGhostFiles`,
 * from which the two getters serve them. Recording times are seconds since the start of the run,
 * taken from the level-load clock.
 */
#include "gameplay/Ghosts/GhostManager.h"

#include <algorithm>
#include <filesystem>

#include "core/Debugging/Debugger.h"
#include "core/Utils/ListExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/storage/FileSystem.h"

namespace QVGameplay
{

namespace
{

float SinceLevelLoad()
{
    return Platform::Time::TimeSinceLevelLoad();
}

std::filesystem::path SaveFolder()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return {};
    }
    return app->Service<Platform::FileSystem>().PersistentDataPath() / std::string(GhostManager::SAVE_FOLDER);
}

}

void GhostManager::Init()
{
    m_record = false;
    Platform::Time::TrackLevelLoads();
}

bool GhostManager::RubberBandingOnPlay()
{
    const GhostManager* manager = Instance();
    return manager != nullptr && manager->m_useRubberBandingOnPlay;
}

void GhostManager::StartRecording(const glm::vec3& pos, const glm::quat& rot)
{
    // Starting again during a recording drops its frames. The queues must be empty before
    // `WriteFrame`, or leftover metadata would land in the first frame.
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    m_pendingMetadata.clear();
    m_frameDuration = m_frameRate > 0.0f ? 1.0f / m_frameRate : 0.0f;
    WriteFrame(pos, rot, 0);
    m_record = true;
    m_paused = false;
    // Frame 0 was written just now, so the next is due one duration later: 0.1 s at 10 frames per
    // second. A rate of 0 gives a duration of 0, and `Record` then writes on each call once time
    // has moved on.
    m_nextFrameTime = m_frameDuration;
    m_recordingStartTime = SinceLevelLoad();
}

void GhostManager::WriteFrame(const glm::vec3& pos, const glm::quat& rot, std::int32_t events)
{
    GhostFrame frame{pos, rot, events, {}};
    for (const GhostMetadata& item : m_pendingMetadata)
    {
        frame.AddMetadata(item);
    }
    m_pendingMetadata.clear();
    m_ghostDataList.push_back(std::move(frame));
}

void GhostManager::Record(const glm::vec3& pos, const glm::quat& targetRotation)
{
    if (!m_record || m_paused)
    {
        return;
    }
    // Writes at most one frame per call. With frames 0.1 s apart, a first call at 0.35 s writes
    // the one due at 0.1; the next two calls catch up on 0.2 and 0.3 with the poses they are
    // given.
    if (m_nextFrameTime < SinceLevelLoad() - m_recordingStartTime)
    {
        // Event 3 sets bit 3 (value 8). Repeats share that bit, and so does event 35.
        std::uint32_t events = 0;
        for (std::int32_t event : m_pendingEvents)
        {
            // The modulo of a negative number stays negative; the low five bits pick the bit.
            events |= 1u << (static_cast<std::uint32_t>(event) % 32u);
        }
        m_pendingEvents.clear();
        WriteFrame(pos, targetRotation, static_cast<std::int32_t>(events));
        // Added to the due time and not to the current time, so late calls do not make the
        // schedule drift.
        m_nextFrameTime += m_frameDuration;
    }
}

void GhostManager::RecordEvent(std::int32_t recordedEvent)
{
    // Pausing does not stop the queue: events recorded meanwhile go into the next frame written.
    if (m_record)
    {
        m_pendingEvents.push_back(recordedEvent);
    }
}

void GhostManager::AddMetadata(std::int32_t key, const glm::vec3& value)
{
    if (m_record)
    {
        m_pendingMetadata.push_back(GhostMetadata::FromVector(key, value));
    }
}

void GhostManager::AddMetadata(std::int32_t key, float value)
{
    if (m_record)
    {
        m_pendingMetadata.push_back(GhostMetadata::FromFloat(key, value));
    }
}

void GhostManager::AddMetadata(std::int32_t key, std::int32_t value)
{
    if (m_record)
    {
        m_pendingMetadata.push_back(GhostMetadata::FromInt(key, value));
    }
}

bool GhostManager::FinishRecording(const std::string& id)
{
    if (!m_record)
    {
        return false;
    }
    // Must be set before `Save`, which stores it as the recording's length.
    m_finishingTime = SinceLevelLoad() - m_recordingStartTime;
    const bool saved = Save(id);
    // Recording ends even when saving failed; a second call then returns false at once.
    m_record = false;
    return saved;
}

bool GhostManager::IsValidRecordingId(std::string_view id)
{
    if (id.empty())
    {
        return false;
    }
    // Plain ASCII ranges, independent of the locale: "level_3" passes, while "a/b", "a.b" and
    // accented letters do not.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool GhostManager::Save(const std::string& id)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return false;
    }
    if (!IsValidRecordingId(id))
    {
        // The id ends up in a file name, so nothing but a plain name is ever written.
        app->ReportError("Ghost recording id refused: only letters, digits, _ and - make a file name");
        return false;
    }
    GhostData data{NextFileName(id), m_finishingTime, m_frameRate, m_ghostDataList};
    const std::filesystem::path folder = SaveFolder();
    const std::filesystem::path path = folder / (data.m_fileName + std::string(FILE_EXTENSION));
    QVCore::Debugging::Debugger::Log(path.string());
    Platform::FileResult created = Platform::FileSystem::CreateDirectory(folder);
    if (!created)
    {
        app->ReportError(created.Message() + "\n Cannot create file.");
        return false;
    }
    Platform::FileResult written = Platform::FileSystem::WriteAllText(path, GhostDataFile::Write(data));
    if (!written)
    {
        app->ReportError(written.Message() + "\n Cannot write to file.");
        return false;
    }
    return true;
}

std::string GhostManager::GhostFileName(const std::string& id, int ghostNum)
{
    std::string name = "Track_l" + id + "_g" + std::to_string(ghostNum);
    QVCore::Debugging::Debugger::Log(name);
    return name;
}

bool GhostManager::GhostFileExists(const std::string& id, int ghostNum)
{
    const std::string path = std::string(RESOURCE_FOLDER) + GhostFileName(id, ghostNum);
    QVCore::Debugging::Debugger::Log(path);
    return Platform::Resources::Exists(path);
}

std::string GhostManager::NextFileName(const std::string& id) const
{
    const std::filesystem::path folder = SaveFolder();
    for (int n = 0;; ++n)
    {
        const std::string name = GhostFileName(id, n);
        const bool saved = Platform::FileSystem::Exists(folder / (name + std::string(FILE_EXTENSION)));
        // The number must be free in both places, which keeps `Save` off existing names: with 0
        // and 1 among the resources and 2 in the save folder, the name ends in _g3.
        if (!GhostFileExists(id, n) && !saved)
        {
            return name;
        }
    }
}

int GhostManager::FileCount(const std::string& id) const
{
    int count = 0;
    // Counts up to the first gap: numbers 0, 1 and 3 give 2. The save folder is not looked at.
    while (GhostFileExists(id, count))
    {
        ++count;
    }
    return count;
}

int GhostManager::BuildFileNamesForLevel(const std::string& levelID, CompareType compareType)
{
    std::vector<GhostData> loaded;
    const int count = FileCount(levelID);
    for (int n = 0; n < count; ++n)
    {
        // A recording that cannot be read is left out, so the returned number can be below
        // `count`.
        if (std::optional<GhostData> data = RetrieveGhostData(GhostFileName(levelID, n)))
        {
            loaded.push_back(std::move(*data));
        }
    }
    switch (compareType)
    {
    case CompareType::TIME:
        // Shortest first. `GhostDataFile::Read` has already turned NaN times into 0; a NaN would
        // break the ordering `std::sort` needs.
        std::sort(loaded.begin(), loaded.end(),
                  [](const GhostData& a, const GhostData& b) { return a.m_recordingTime < b.m_recordingTime; });
        break;
    case CompareType::FRAMES:
        std::sort(loaded.begin(), loaded.end(),
                  [](const GhostData& a, const GhostData& b) { return a.m_frames.size() > b.m_frames.size(); });
        break;
    case CompareType::RANDOM:
        for (int size = static_cast<int>(loaded.size()); size >= 2; --size)
        {
            // Shuffles from the end: with 4 recordings, slot 3 swaps with one of 0 to 3, then slot
            // 2 with one of 0 to 2. This relies on `RandomRange` leaving out its upper bound, as j
            // = size would lie outside.
            const int j = QVCore::Utils::ListExtensions::RandomRange(0, size);
            std::swap(loaded[static_cast<std::size_t>(size - 1)], loaded[static_cast<std::size_t>(j)]);
        }
        break;
    }
    m_loadedGhostFiles = std::move(loaded);
    return GetNumLoadedRecordings();
}

const GhostData* GhostManager::GetGhostData(int index) const
{
    if (index < 0 || index >= GetNumLoadedRecordings())
    {
        return nullptr;
    }
    // Points into the loaded list, so it holds only until the next build or removal.
    return &m_loadedGhostFiles[static_cast<std::size_t>(index)];
}

std::optional<GhostData> GhostManager::GetAndRemoveGhostData(int index)
{
    if (index < 0 || index >= GetNumLoadedRecordings())
    {
        return std::nullopt;
    }
    GhostData data = std::move(m_loadedGhostFiles[static_cast<std::size_t>(index)]);
    // Later recordings move down one index: after removing 0, the former 1 is 0.
    m_loadedGhostFiles.erase(m_loadedGhostFiles.begin() + index);
    return data;
}

std::optional<GhostData> GhostManager::RetrieveGhostData(const std::string& fileName) const
{
    const std::optional<std::string> text = Platform::Resources::LoadText(std::string(RESOURCE_FOLDER) + fileName);
    if (!text)
    {
        if (Platform::Application* app = Platform::Application::Current())
        {
            app->ReportError("Ghost " + fileName + " missing\n Cannot open file.");
        }
        return std::nullopt;
    }
    // Text that is no recording also gives null, but without the error report above.
    return GhostDataFile::Read(*text);
}

}
