#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Localisation/LocalisationKeys.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class RigidBody;
class SceneObject;
class TerrainGroup;
}

class StageSceneTerrain;

// A first-time prompt along the stage: shown at `show` of the stage progress, hidden at `hide`.
struct StageCoursePromptDef
{
    std::string key;     // localisation key of the prompt
    float show = 0.0f;   // stage progress, 0 to 1
    float hide = 1.0f;   // stage progress, `show` to 1
    bool pause = false;  // the prompt slows the game to a stop while the throttle is held
};

// A breakable fence across the path.
struct StageCourseFenceDef
{
    float at = 0.5f;      // relative position along the path, 0 to 1
    float width = 0.0f;   // metres across the path: 0 (the corridor's width) or 2 to 80
    int32_t pieces = 6;   // planks, 1 to 16
    float mass = 120.0f;  // kilograms of the whole fence, shared by the planks once broken, 1 to 2000
    float height = 1.1f;  // metres, 0.2 to 4
};

// A water crossing: a trigger with a water surface over the lowest ground near `at`.
struct StageCourseWaterDef
{
    float at = 0.5f;       // relative position along the path the crossing is looked for around, 0 to 1
    float length = 16.0f;  // metres along the path, 2 to 60
    float depth = 0.7f;    // metres of water over the lowest point of the path, 0.05 to 3
    float width = 0.0f;    // metres across the path, 0 (the corridor and 4 m either side) or 2 to 80
};

// A suspension bridge of jointed slats carrying the path over `length` metres around `at`.
struct StageCourseBridgeDef
{
    float at = 0.5f;       // relative position along the path of the bridge's middle, 0 to 1
    float length = 16.0f;  // metres from end to end, 4 to 40
    float width = 5.0f;    // metres across, 2 to 12
};

// What a stage's course carries besides its land, as its file under "Levels/Courses" gives it. Every
// stage gets a finish trigger with its finish line and confetti at the path's end and a text before
// it; the rest is optional.
struct StageCourseDef
{
    std::string name;  // the stage scene's name
    // Metres across the path: at least the corridor and FINISH_MARGIN either side, 4 to 100.
    float finishWidth = 18.0f;
    // Localisation key of the text before the end.
    std::string endTextKey = std::string(QVLocalisation::Localisation::LocalisationKeys::Course_AlmostThere);
    float endTextBeforeEnd = 40.0f;  // metres before the path's end, 5 to 200
    std::vector<StageCoursePromptDef> prompts;
    std::vector<StageCourseFenceDef> fences;
    std::vector<StageCourseWaterDef> water;
    std::vector<StageCourseBridgeDef> bridges;

    static constexpr std::size_t MAX_PROMPTS = 8;
    static constexpr std::size_t MAX_PIECES = 8;  // of each kind
    static constexpr std::size_t MAX_KEY_LENGTH = 96;
};

namespace StageCourseFiles
{

inline constexpr const char* COURSES_FOLDER = "Levels/Courses";

// Reads a course file. None when the text is not a JSON object, a value has the wrong type or lies
// outside its range, a list is too long, or a key holds other than letters, digits, '.' and '_'.
// Safe on any input.
std::optional<StageCourseDef> ParseCourse(std::string_view name, std::string_view text);

}

// The course layer of the stage scenes: the pieces of a stage's course file placed on its land.
// Main thread only.
class StageSceneCourse
{
public:
    static constexpr const char* COURSE_OBJECT_NAME = "Course";
    static constexpr const char* FINISH_NAME = "Finish";
    static constexpr const char* CONFETTI_NAME = "ConfettiGuns";
    static constexpr const char* END_TEXT_NAME = "EndOfLevelText";
    static constexpr std::string_view FINISH_TEXT_KEY = QVLocalisation::Localisation::LocalisationKeys::Course_Finish;
    // The finish line stands this far before the path's end, metres, so that the truck crosses it
    // before the run loop sees the end of the path.
    static constexpr float FINISH_BEFORE_END = 6.0f;
    // Metres the finish reaches beyond the corridor on each side.
    static constexpr float FINISH_MARGIN = 2.0f;

    StageSceneCourse() = delete;

    // Reads the course file of the stage scene `name` into the current application's table of
    // courses, replacing what an earlier call read. A stage without a file keeps the defaults; a
    // file that does not parse is reported to the application's error sink and gives the defaults.
    static void Register(const std::string& name);
    // The course registered for `name`, or the defaults.
    static StageCourseDef Find(const std::string& name);

    // Places the course of the stage scene `name` (as registered, else the defaults) under a
    // "Course" child of `root`, on the land of `terrain`, whose path is the stage's path.
    static void Build(Platform::SceneObject& root, const std::string& name, const StageSceneTerrain& terrain);
    static void Build(Platform::SceneObject& root, const StageCourseDef& course, const StageSceneTerrain& terrain);
};

// Holds a bridge's slats still (kinematic) until the land under every one of them is solid, then
// lets them hang: a stage's far tiles get their colliders over the frames after the load, and
// slats let go before that would sag through the land and stay under it. Land whose tiles never
// get a collider (streamed surfaces stand in for them) releases the slats after HOLD_LIMIT_SECONDS.
// Main thread only.
class StageCourseBridgeHold : public Platform::Component
{
public:
    static constexpr float HOLD_LIMIT_SECONDS = 3.0f;  // unscaled

    void Hold(std::vector<Platform::RigidBody*> slats, std::vector<Platform::TerrainGroup*> land);
    bool Holding() const { return !m_slats.empty(); }

    void OnFrame() override;

private:
    std::vector<Platform::Ref<Platform::RigidBody>> m_slats;
    std::vector<Platform::Ref<Platform::TerrainGroup>> m_land;
    float m_heldSeconds = 0.0f;
};
