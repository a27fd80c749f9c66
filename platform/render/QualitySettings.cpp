/*
 * Holds the list of quality levels, one shadow setting for each, and the index of the level in
 * use. Both SetLevels overloads first build a shadow list as long as the name list, then pass the
 * two to ReplaceLevels, which swaps them in together. The current index is clamped whenever it is
 * set, so lookups through it stay inside both lists. Listeners hear only of a changed index, after
 * it is stored.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <utility>

namespace Platform {

QualitySettings::QualitySettings(Application&) : m_names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}
{
    // The names are already initialised here, so LevelCount is 6 and each name gets its shadow
    // entry.
    for (int32_t level = 0; level < LevelCount(); ++level) {
        m_shadows.push_back(DefaultShadows(level, LevelCount()));
    }
}

void QualitySettings::SetQualityLevel(int32_t level, bool applyExpensiveChanges)
{
    const int32_t clamped = std::clamp(level, 0, LevelCount() - 1);
    // Recorded even when the level stays the same and no event is sent.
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
    std::vector<ShadowQuality> shadows;
    shadows.reserve(names.size());
    for (std::size_t level = 0; level < names.size(); ++level) {
        // The search runs over the old names, so it must finish before ReplaceLevels overwrites
        // them. If the old list repeats a name, its first entry supplies the shadows.
        const auto old = std::find(m_names.begin(), m_names.end(), names[level]);
        shadows.push_back(old != m_names.end()
                              ? m_shadows[static_cast<std::size_t>(old - m_names.begin())]
                              : DefaultShadows(static_cast<int32_t>(level), static_cast<int32_t>(names.size())));
    }
    ReplaceLevels(std::move(names), std::move(shadows), currentLevel);
    return true;
}

bool QualitySettings::SetLevels(std::vector<std::string> names, std::vector<ShadowQuality> shadows,
                                int32_t currentLevel)
{
    if (names.empty()) {
        return false;
    }
    const auto count = static_cast<int32_t>(names.size());
    // Surplus entries are cut here and missing ones filled below, leaving exactly one per name.
    shadows.resize(std::min(shadows.size(), names.size()));
    for (auto level = static_cast<int32_t>(shadows.size()); level < count; ++level) {
        shadows.push_back(DefaultShadows(level, count));
    }
    ReplaceLevels(std::move(names), std::move(shadows), currentLevel);
    return true;
}

// Expects a non-empty name list and a shadow list of equal length; both callers ensure this. With
// no names the clamp's upper bound would be -1, below its lower bound.
void QualitySettings::ReplaceLevels(std::vector<std::string> names, std::vector<ShadowQuality> shadows,
                                    int32_t currentLevel)
{
    m_names = std::move(names);
    m_shadows = std::move(shadows);
    const int32_t clamped = std::clamp(currentLevel, 0, LevelCount() - 1);
    // Compares indices, not names: replacing the level names while the index stays at 2 sends
    // nothing.
    if (clamped != m_level) {
        m_level = clamped;
        m_levelChanged.Send(m_level);
    }
}

ShadowQuality QualitySettings::Shadows(int32_t level) const
{
    return m_shadows[static_cast<std::size_t>(std::clamp(level, 0, LevelCount() - 1))];
}

bool QualitySettings::SetShadows(int32_t level, ShadowQuality shadows)
{
    if (level < 0 || level >= LevelCount()) {
        return false;
    }
    m_shadows[static_cast<std::size_t>(level)] = shadows;
    return true;
}

ShadowQuality QualitySettings::DefaultShadows(int32_t level, int32_t levelCount)
{
    // Six levels: two without shadows, one with hard ones, three with all.
    const int32_t firstWithShadows = levelCount > 1 ? std::max(1, levelCount / 3) : 0;
    // Four levels give Off, HardOnly, All, All. Two give Off, All, as there is no room for a
    // middle step, and a single level gets All.
    if (level < firstWithShadows) {
        return ShadowQuality::Off;
    }
    return level == firstWithShadows && levelCount > 2 ? ShadowQuality::HardOnly : ShadowQuality::All;
}
}
