#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Platform {

class Application;

// The project's graphics quality levels, by index from 0 (lowest), and the level in use. The levels
// start as six named ones ("Very Low" to "Ultra") at level DEFAULT_LEVEL; a host may replace them.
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

    // Replaces the levels; an empty list is refused (false). The current level is clamped to the new list.
    bool SetLevels(std::vector<std::string> names, int32_t currentLevel);

    // Sent after the level changed, with the new level.
    Event<int32_t>& LevelChanged() { return m_levelChanged; }

private:
    std::vector<std::string> m_names;
    int32_t m_level = DEFAULT_LEVEL;
    bool m_lastExpensive = false;
    Event<int32_t> m_levelChanged;
};

}
