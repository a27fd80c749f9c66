#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <utility>

namespace Platform {

QualitySettings::QualitySettings(Application&) : m_names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}
{
}

void QualitySettings::SetQualityLevel(int32_t level, bool applyExpensiveChanges)
{
    const int32_t clamped = std::clamp(level, 0, LevelCount() - 1);
    m_lastExpensive = applyExpensiveChanges;
    if (clamped != m_level) {
        m_level = clamped;
        m_levelChanged.Send(m_level);
    }
}

bool QualitySettings::SetLevels(std::vector<std::string> names, int32_t currentLevel)
{
    if (names.empty()) {
        return false;
    }
    m_names = std::move(names);
    const int32_t clamped = std::clamp(currentLevel, 0, LevelCount() - 1);
    if (clamped != m_level) {
        m_level = clamped;
        m_levelChanged.Send(m_level);
    }
    return true;
}

}
