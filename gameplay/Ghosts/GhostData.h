#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace QVGameplay
{

// One keyed extra value of a ghost frame; the parts a kind does not use stay zero.
struct GhostMetadata
{
    std::int32_t key = 0;
    glm::vec3 vector3Value{0.0f};
    std::int32_t integerValue = 0;
    float floatValue = 0.0f;

    static GhostMetadata FromVector(std::int32_t key, const glm::vec3& value) { return {key, value, 0, 0.0f}; }
    static GhostMetadata FromInt(std::int32_t key, std::int32_t value) { return {key, glm::vec3(0.0f), value, 0.0f}; }
    static GhostMetadata FromFloat(std::int32_t key, float value) { return {key, glm::vec3(0.0f), 0, value}; }
    friend bool operator==(const GhostMetadata&, const GhostMetadata&) = default;
};

// One sampled frame of a recording: the pose, bit k of `events` for each event k recorded since
// the previous frame, and its extra values (none when empty).
struct GhostFrame
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t events = 0;
    std::vector<GhostMetadata> metadata;

    void AddMetadata(const GhostMetadata& item) { metadata.push_back(item); }
    friend bool operator==(const GhostFrame&, const GhostFrame&) = default;
};

// One recording: its file name without extension, its length in seconds, its frame rate and its
// frames in time order.
struct GhostData
{
    std::string m_fileName;
    float m_recordingTime = 0.0f;
    float m_frameRate = 0.0f;
    std::vector<GhostFrame> m_frames;

    friend bool operator==(const GhostData&, const GhostData&) = default;
};

// The file form of a recording: the UTF-8 JSON text of an object with "m_fileName",
// "m_recordingTime", "m_frameRate" and "m_frames" in that order; each frame with "position"
// {"x", "y", "z"}, "rotation" {"x", "y", "z", "w"}, "events" and "metadata" (objects with "key",
// "vector3Value", "integerValue", "floatValue"). Pure functions: any thread.
class GhostDataFile
{
public:
    GhostDataFile() = delete;

    static std::string Write(const GhostData& data);
    // Null when the text is not such an object. Missing or mistyped fields read as their defaults,
    // numbers that are not finite as 0, and a non-positive or non-finite frame rate as 0 (such a
    // recording is finished as soon as it plays).
    static std::optional<GhostData> Read(std::string_view text);
};

}
