#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// Which of a key's tangent weights shape the segments next to it. Without a weight on a side the
// side behaves as if its weight were 1/3, which makes the weighted form equal the plain Hermite one.
enum class WeightedMode : std::uint8_t { None, In, Out, Both };

// One key of an `AnimationCurve`. Tangents are slopes (value units per second of curve time);
// an infinite tangent on either side of a segment makes that segment a step that holds the value
// of its first key. Weights are fractions of the segment's duration (0 to 1, clamped on use).
struct Keyframe {
    static constexpr float DEFAULT_WEIGHT = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = DEFAULT_WEIGHT;
    float outWeight = DEFAULT_WEIGHT;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {}
    // Weighted on both sides.
    Keyframe(float time, float value, float inTangent, float outTangent, float inWeight, float outWeight)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent), inWeight(inWeight),
          outWeight(outWeight), weightedMode(WeightedMode::Both)
    {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// How a curve answers times before its first key or after its last one.
enum class WrapMode : std::uint8_t {
    Clamp,    // the value of the nearest end key
    Loop,     // the key range repeats
    PingPong  // the key range repeats, every other pass backwards
};

// A designer curve: keys sorted by time, no two at the same time, evaluated piecewise. Between two
// keys k0 and k1 the curve is the cubic Hermite of their values and of k0's out tangent and k1's
// in tangent; where either of the two weights is in use, it is the cubic Bezier whose inner
// control points lie at (t0 + w0·dt, v0 + w0·dt·m0) and (t1 − w1·dt, v1 − w1·dt·m1), time being
// solved for its parameter. An empty curve gives 0, a curve of one key that key's value
// everywhere; a time that is not a number gives the first key's value.
//
// Evaluate allocates nothing and takes O(log n) in the number of keys; it is safe to call from
// any number of threads while nobody changes the curve. Changing it is not thread-safe.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys sorted by time; a key at a time already taken, or at a time that is not finite, is
    // dropped (the first of equal times stays).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys joined by a straight line (both tangents its slope). Equal times give one key with
    // the end value.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Two keys with flat tangents: slow start and slow end. Equal times give one key with the end
    // value.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Two flat keys of the same value.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const noexcept;

    // Inserts a key with smooth tangents (SmoothTangents with weight 0 on the new key only; the
    // other keys keep theirs). Returns its index, or -1 (nothing added) when a key already has
    // that time or the time is not finite.
    int AddKey(float time, float value);
    // Inserts the key as given; index or -1 as above.
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns its new index. When another key already has
    // the new time, the replaced key keeps its old time. -1 (nothing changed) for a bad index or a
    // time that is not finite.
    int MoveKey(int index, const Keyframe& key);
    // Does nothing for a bad index.
    void RemoveKey(int index);
    void ClearKeys() noexcept { m_keys.clear(); }
    // Replaces every key (sorted and filtered as by the constructor).
    void SetKeys(std::vector<Keyframe> keys);

    int Length() const noexcept { return static_cast<int>(m_keys.size()); }
    const std::vector<Keyframe>& Keys() const noexcept { return m_keys; }
    // The key at index; index must be in [0, Length()).
    const Keyframe& operator[](int index) const { return m_keys[static_cast<std::size_t>(index)]; }

    // Gives the key one slope on both sides (an even key): (1 − weight) × the slope of the chord
    // between its neighbours (at an end key, of the chord to its one neighbour; 0 for a lone key)
    // plus weight × the mean of its own in and out tangents. Weight is clamped to [0, 1], so 0
    // gives the neighbour slope alone. Does nothing for a bad index.
    void SmoothTangents(int index, float weight);
    // Both tangents 0.
    void FlattenTangents(int index);
    // In tangent the slope from the previous key, out tangent the slope to the next key (an end key
    // takes its one side's slope on both), so that a segment is straight when both its ends are
    // made linear.
    void LinearTangents(int index);

    WrapMode PreWrapMode() const noexcept { return m_preWrapMode; }
    void SetPreWrapMode(WrapMode mode) noexcept { m_preWrapMode = mode; }
    WrapMode PostWrapMode() const noexcept { return m_postWrapMode; }
    void SetPostWrapMode(WrapMode mode) noexcept { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    // Index of the first key whose time is not below `time`.
    std::size_t LowerBound(float time) const noexcept;
    int Insert(const Keyframe& key);
    float WrapTime(float time) const noexcept;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::Clamp;
    WrapMode m_postWrapMode = WrapMode::Clamp;
};

}
