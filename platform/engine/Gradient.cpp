/*
 * Stores colour and alpha keys in two separate fixed-size arrays and samples each at a given time.
 * Setting keys clamps and sorts them by time, and sampling depends on that order. Both tracks
 * share one sampling routine, which finds the keys on either side of the time and then blends or
 * steps between them. The full evaluation clamps the time once and joins the two results.
 */
#include "platform/engine/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

float ClampTime(float time)
{
    // Written so that NaN fails the comparison and becomes 0, along with negative times.
    return time > 0.0f ? std::min(time, 1.0f) : 0.0f;
}

// Shared by both kinds of key: each has a `time`; value(key) reads what is blended.
template<class Key, class Read>
auto Sample(const Key* keys, std::size_t count, float time, GradientMode mode, Read value)
{
    // The caller must pass at least one key, sorted by time, since the first key is read without a
    // check.
    const Key* end = keys + count;
    // First key strictly after the time; with eight keys at most a scan beats a binary search.
    const Key* next = std::find_if(keys, end, [time](const Key& key) { return key.time > time; });
    // Times before the first key take its value; times past the last key take the last one's
    // below.
    if (next == keys) {
        return value(*keys);
    }
    const Key& previous = *(next - 1);
    // An exact hit returns that key's own value, in Fixed mode too. When several keys share the
    // time, `previous` is the last of them, so the later one wins.
    if (next == end || previous.time == time) {
        return value(previous);
    }
    // Fixed mode takes the key ahead, not the one behind: with keys at 0.25 and 0.75, time 0.5
    // gives the value at 0.75.
    if (mode == GradientMode::Fixed) {
        return value(*next);
    }
    // Never zero, because `next` lies strictly after the time and `previous` does not. Between
    // keys at 0.2 and 0.6, time 0.3 gives f = 0.25, a quarter of the way.
    const float span = next->time - previous.time;
    const float f = (time - previous.time) / span;
    return value(previous) + (value(*next) - value(previous)) * f;
}

}

// Starts as opaque white over the whole range, with a key at each end.
Gradient::Gradient()
{
    m_colourKeys[0] = {glm::vec4(1.0f), 0.0f};
    m_colourKeys[1] = {glm::vec4(1.0f), 1.0f};
    m_colourCount = 2;
    m_alphaKeys[0] = {1.0f, 0.0f};
    m_alphaKeys[1] = {1.0f, 1.0f};
    m_alphaCount = 2;
}

// Keys beyond `MAX_KEYS` are dropped in the order given, before sorting, so the ones lost are not
// necessarily the latest in time. The rest are still stored when the result is false.
bool Gradient::SetKeys(std::span<const GradientColourKey> colourKeys, std::span<const GradientAlphaKey> alphaKeys)
{
    m_colourCount = std::min(colourKeys.size(), MAX_KEYS);
    m_alphaCount = std::min(alphaKeys.size(), MAX_KEYS);
    for (std::size_t i = 0; i < m_colourCount; ++i) {
        m_colourKeys[i] = colourKeys[i];
        m_colourKeys[i].time = ClampTime(colourKeys[i].time);
    }
    for (std::size_t i = 0; i < m_alphaCount; ++i) {
        m_alphaKeys[i] = alphaKeys[i];
        m_alphaKeys[i].time = ClampTime(alphaKeys[i].time);
    }
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // The stable sort keeps keys with equal times in the caller's order, which decides the winner
    // when sampling hits that time.
    std::stable_sort(m_colourKeys.begin(), m_colourKeys.begin() + static_cast<std::ptrdiff_t>(m_colourCount), byTime);
    std::stable_sort(m_alphaKeys.begin(), m_alphaKeys.begin() + static_cast<std::ptrdiff_t>(m_alphaCount), byTime);
    return colourKeys.size() <= MAX_KEYS && alphaKeys.size() <= MAX_KEYS;
}

glm::vec3 Gradient::EvaluateColour(float time) const noexcept
{
    // An empty track yields white here, and full opacity in the alpha counterpart, instead of
    // reaching `Sample` with no keys.
    if (m_colourCount == 0) {
        return glm::vec3(1.0f);
    }
    // Only RGB is read from a colour key; its fourth component has no effect on the result.
    return Sample(m_colourKeys.data(), m_colourCount, time, m_mode,
                  [](const GradientColourKey& key) { return glm::vec3(key.colour); });
}

float Gradient::EvaluateAlpha(float time) const noexcept
{
    if (m_alphaCount == 0) {
        return 1.0f;
    }
    return Sample(m_alphaKeys.data(), m_alphaCount, time, m_mode,
                  [](const GradientAlphaKey& key) { return key.alpha; });
}

glm::vec4 Gradient::Evaluate(float time) const noexcept
{
    const float t = ClampTime(time);
    return glm::vec4(EvaluateColour(t), EvaluateAlpha(t));
}

// Compares mode and stored keys, not appearance: two gradients that look alike but use different
// keys are unequal.
bool operator==(const Gradient& a, const Gradient& b) noexcept
{
    return a.m_mode == b.m_mode && std::ranges::equal(a.ColourKeys(), b.ColourKeys()) &&
           std::ranges::equal(a.AlphaKeys(), b.AlphaKeys());
}

}
