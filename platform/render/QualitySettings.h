#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Platform {

class Application;

// What shadows a quality level draws: none, hard-edged ones only (a light asking for soft shadows
// gets hard ones), or both kinds as each light asks.
enum class ShadowQuality {
    Off,
    HardOnly,
    All,
};

// The project's graphics quality levels, by index from 0 (lowest), and the level in use. The levels
// start as six named ones ("Very Low" to "Ultra") at level DEFAULT_LEVEL; a host may replace them.
// Each level says what shadows it draws; by default the lowest third of the levels (at least one
// where there are several) draws none, the next level hard ones only and the rest all of them.
// Made through `Application::Service<QualitySettings>()`. Main thread only.
class QualitySettings {
public:
    static constexpr int32_t DEFAULT_LEVEL = 2;

    explicit QualitySettings(Application& app);

    const std::vector<std::string>& Names() const { return m_names; }
    int32_t LevelCount() const { return static_cast<int32_t>(m_names.size()); }
    int32_t GetQualityLevel() const { return m_level; }
    const std::string& CurrentName() const { return m_names[static_cast<std::size_t>(m_level)]; }

    // Levels outside the list are clamped to it. `applyExpensiveChanges` asks for the changes that
    // stall a frame (such as anti-aliasing) to be applied now rather than at the next natural point.
    void SetQualityLevel(int32_t level, bool applyExpensiveChanges = true);
    void IncreaseLevel(bool applyExpensiveChanges = false) { SetQualityLevel(m_level + 1, applyExpensiveChanges); }
    void DecreaseLevel(bool applyExpensiveChanges = false) { SetQualityLevel(m_level - 1, applyExpensiveChanges); }
    // Whether the last change asked for the expensive changes.
    bool LastChangeAppliedExpensiveChanges() const { return m_lastExpensive; }

    // Replaces the levels; an empty list is refused (false). The current level is clamped to the new
    // list. A level named as one of the old levels keeps that level's shadows; the others take the
    // default rule for the new list.
    bool SetLevels(std::vector<std::string> names, int32_t currentLevel);
    // As above, with each level's shadows given; levels past the end of `shadows` take the default rule.
    bool SetLevels(std::vector<std::string> names, std::vector<ShadowQuality> shadows, int32_t currentLevel);

    // The shadows of a level (clamped to the list) and of the current one.
    ShadowQuality Shadows(int32_t level) const;
    ShadowQuality CurrentShadows() const { return Shadows(m_level); }
    // Changes one level's shadows; a level outside the list is refused (false).
    bool SetShadows(int32_t level, ShadowQuality shadows);
    // What the default rule gives level `level` of a list of `levelCount` levels.
    static ShadowQuality DefaultShadows(int32_t level, int32_t levelCount);

    // Sent after the level changed, with the new level.
    Event<int32_t>& LevelChanged() { return m_levelChanged; }

private:
    void ReplaceLevels(std::vector<std::string> names, std::vector<ShadowQuality> shadows, int32_t currentLevel);

    std::vector<std::string> m_names;
    std::vector<ShadowQuality> m_shadows;
    int32_t m_level = DEFAULT_LEVEL;
    bool m_lastExpensive = false;
    Event<int32_t> m_levelChanged;
};

}
