/*
 * Evaluates a curve through keyframes and edits its keys. The key list is kept sorted by time,
 * with finite and distinct times; the constructor, SetKeys and Insert enforce this, and both the
 * binary searches and the divisions by time differences rely on it. Evaluate wraps the time into
 * the key range, finds the two keys around it and blends them with a Hermite cubic, or with a
 * Bezier when a facing side is weighted. Tangents are stored in the keys, so a change to one key
 * leaves its neighbours' tangents as they were.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {

// The time solve stops once the Bezier's time is this close to the target, in fractions of the
// segment: far below what a float value of the curve can show.
constexpr float SOLVE_TOLERANCE = 1e-6f;
// Newton steps halve the bracket when they leave it, so this bounds even the worst segment.
constexpr int SOLVE_ITERATIONS = 24;

bool WeightsOut(WeightedMode mode)
{
    return mode == WeightedMode::Out || mode == WeightedMode::Both;
}

bool WeightsIn(WeightedMode mode)
{
    return mode == WeightedMode::In || mode == WeightedMode::Both;
}

// Gives a weight in [0, 1]: -0.5 becomes 0 and 3 becomes 1. SolveBezierParameter depends on this
// range, as it keeps the inner time controls inside the segment.
float ClampWeight(float weight)
{
    // A weight that is not a number falls back to the neutral third rather than poisoning the solve.
    if (!(weight >= 0.0f)) {
        return weight < 0.0f ? 0.0f : Keyframe::DEFAULT_WEIGHT;
    }
    return std::min(weight, 1.0f);
}

// Tangents are in value per unit of time, so dt scales them to the segment's own parameter s in
// [0, 1]. At s = 0.5 the four factors are 0.5, 0.125, 0.5 and -0.125; values 0 and 1 with flat
// tangents therefore give 0.5.
float Hermite(const Keyframe& k0, const Keyframe& k1, float s, float dt)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float Bezier(float p0, float p1, float p2, float p3, float u)
{
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// With both inner time controls inside the segment the time Bezier never turns back, so there is
// exactly one parameter for each time and a bracketed Newton search finds it.
float SolveBezierParameter(float w0, float w1, float s)
{
    const float c1 = w0;
    const float c2 = 1.0f - w1;
    float lo = 0.0f;
    float hi = 1.0f;
    // With both weights at one third the time Bezier is simply u, so this first guess is already
    // the answer.
    float u = s;
    for (int i = 0; i < SOLVE_ITERATIONS; ++i) {
        const float error = Bezier(0.0f, c1, c2, 1.0f, u) - s;
        if (std::abs(error) < SOLVE_TOLERANCE) {
            break;
        }
        // Time rises with u, so a positive error means that the answer lies below u and a negative
        // one that it lies above.
        if (error > 0.0f) {
            hi = u;
        } else {
            lo = u;
        }
        const float v = 1.0f - u;
        // The derivative of the time Bezier with end points 0 and 1. It can vanish: with both
        // weights 1, c1 is 1 and c2 is 0, and at u = 0.5 the terms are 0.25 - 0.5 + 0.25 = 0.
        const float slope = 3.0f * (v * v * c1 + 2.0f * v * u * (c2 - c1) + u * u * (1.0f - c2));
        // On a nearly flat slope the step is set to lo - 1, which lies outside the bracket and so
        // forces the halving on the next line instead of a division by almost zero.
        const float next = slope > SOLVE_TOLERANCE ? u - error / slope : lo - 1.0f;
        u = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    return u;
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time)
{
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // An infinite tangent on either facing side makes the segment a step that holds the first
    // key's value. Returning here also keeps infinity times zero, which is not a number, out of
    // the formulas below.
    if (std::isinf(m0) || std::isinf(m1)) {
        return k0.value;
    }
    // Greater than zero, because neighbouring keys have distinct, ascending times.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    // Only the sides facing the segment count: the first key's out weight and the second key's in
    // weight. If one of them is weighted, the other takes the default third.
    const bool weightedOut = WeightsOut(k0.weightedMode);
    const bool weightedIn = WeightsIn(k1.weightedMode);
    if (!weightedOut && !weightedIn) {
        return Hermite(k0, k1, s, dt);
    }
    const float w0 = weightedOut ? ClampWeight(k0.outWeight) : Keyframe::DEFAULT_WEIGHT;
    const float w1 = weightedIn ? ClampWeight(k1.inWeight) : Keyframe::DEFAULT_WEIGHT;
    const float u = SolveBezierParameter(w0, w1, s);
    // The inner value controls lie on the tangents, at the same fraction of the segment as the
    // time controls; with both weights at one third this is the Hermite curve again.
    return Bezier(k0.value, k0.value + w0 * dt * m0, k1.value - w1 * dt * m1, k1.value, u);
}

std::vector<Keyframe> SortedUnique(std::vector<Keyframe> keys)
{
    // Must come before the sort: a time that is not a number would break the ordering the sort
    // requires.
    std::erase_if(keys, [](const Keyframe& key) { return !std::isfinite(key.time); });
    // Stable, so that of several keys with the same time the one given first survives the removal
    // below. Keys at times 1, 0, 1 become 0 and the first of the two at 1.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    return keys;
}

float Slope(const Keyframe& from, const Keyframe& to)
{
    return (to.value - from.value) / (to.time - from.time);
}

AnimationCurve TwoKeys(float timeStart, float valueStart, float timeEnd, float valueEnd, float tangent)
{
    // Two keys cannot share a time, so a curve of no duration becomes a single key with the end
    // value.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueEnd)});
    }
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, tangent, tangent), Keyframe(timeEnd, valueEnd, tangent, tangent)});
}

}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(SortedUnique(std::move(keys))) {}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // With equal times this divides by zero, but TwoKeys then drops the tangent. Swapped times
    // work too: from (1, 0) to (0, 1) the slope is -1, which still fits after the keys are sorted.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return TwoKeys(timeStart, valueStart, timeEnd, valueEnd, slope);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return TwoKeys(timeStart, valueStart, timeEnd, valueEnd, 0.0f);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return TwoKeys(timeStart, value, timeEnd, value, 0.0f);
}

float AnimationCurve::Evaluate(float time) const noexcept
{
    if (m_keys.empty()) {
        return 0.0f;
    }
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // A time that is not a number is caught here, before the comparisons in WrapTime and the key
    // search.
    if (m_keys.size() == 1 || std::isnan(time)) {
        return first.value;
    }
    const float t = WrapTime(time);
    // Wrapping can land a rounding step outside the key range, and a clamped time lies there by
    // definition: both take the end key.
    if (!(t > first.time)) {
        return first.value;
    }
    if (!(t < last.time)) {
        return last.value;
    }
    // Since t lies strictly between the end keys, the key found has one before it and is not the
    // end of the list. A time exactly on a key belongs to the segment that starts there, so a
    // stepped value changes at its key's time.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                       [](float value, const Keyframe& key) { return value < key.time; });
    return EvaluateSegment(*(next - 1), *next, t);
}

// Needs at least one key. With keys from 0 to 2, time 5 loops to 1 and -0.5 to 1.5; in the
// mirrored mode time 3 gives 1 and -0.5 gives 0.5.
float AnimationCurve::WrapTime(float time) const noexcept
{
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    WrapMode mode;
    if (time < start) {
        mode = m_preWrapMode;
    } else if (time > end) {
        mode = m_postWrapMode;
    } else {
        // The end time itself is not wrapped: looping over 0 to 2, time 2 stays at the end key
        // while time 4 lands on the start.
        return time;
    }
    const float span = end - start;
    // An infinite time passes through, and Evaluate then takes the end key on that side. The span
    // tests keep a zero or overflowing span out of fmod.
    if (mode == WrapMode::Clamp || !std::isfinite(time) || !(span > 0.0f) || !std::isfinite(span)) {
        return time;
    }
    // In double so that times many spans away still land on the right phase.
    const double offset = static_cast<double>(time) - start;
    if (mode == WrapMode::Loop) {
        double phase = std::fmod(offset, static_cast<double>(span));
        if (phase < 0.0) {
            phase += span;
        }
        return static_cast<float>(start + phase);
    }
    // Modes other than Clamp and Loop run forwards and then backwards, so a full period is two
    // spans and its second half is folded back.
    const double period = 2.0 * span;
    double phase = std::fmod(offset, period);
    if (phase < 0.0) {
        phase += period;
    }
    if (phase > span) {
        phase = period - phase;
    }
    return static_cast<float>(start + phase);
}

// Index of the first key at or after the time, or the key count when there is none.
std::size_t AnimationCurve::LowerBound(float time) const noexcept
{
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), time,
                                     [](const Keyframe& key, float value) { return key.time < value; });
    return static_cast<std::size_t>(it - m_keys.begin());
}

// Puts the key at its sorted place and returns its index; -1, with the list unchanged, when the
// time is not finite or already taken.
int AnimationCurve::Insert(const Keyframe& key)
{
    if (!std::isfinite(key.time)) {
        return -1;
    }
    const std::size_t index = LowerBound(key.time);
    if (index < m_keys.size() && m_keys[index].time == key.time) {
        return -1;
    }
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(index), key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    const int index = Insert(Keyframe(time, value));
    if (index >= 0) {
        // Only the new key is smoothed. Adding (1, 1) between (0, 0) and (2, 4) gives it the slope
        // 4 / 2 = 2 on both sides.
        SmoothTangents(index, 0.0f);
    }
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    return Insert(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length() || !std::isfinite(key.time)) {
        return -1;
    }
    Keyframe moved = key;
    const float oldTime = m_keys[static_cast<std::size_t>(index)].time;
    // Removed before the search, so the key's own old time does not count as taken. The index can
    // change: with keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
    m_keys.erase(m_keys.begin() + index);
    const std::size_t at = LowerBound(moved.time);
    if (at < m_keys.size() && m_keys[at].time == moved.time) {
        // If another key holds the wanted time, the key goes back to its old time, which is free
        // again, but keeps its new value and tangents.
        moved.time = oldTime;
    }
    return Insert(moved);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index >= 0 && index < Length()) {
        m_keys.erase(m_keys.begin() + index);
    }
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    m_keys = SortedUnique(std::move(keys));
}

void AnimationCurve::SmoothTangents(int index, float weight)
{
    if (index < 0 || index >= Length()) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    Keyframe& key = m_keys[i];
    const Keyframe* previous = i > 0 ? &m_keys[i - 1] : nullptr;
    const Keyframe* next = i + 1 < m_keys.size() ? &m_keys[i + 1] : nullptr;
    // Stays 0 for a lone key, which comes out flat. An inner key takes the slope between its two
    // neighbours, ignoring its own value; an end key takes the slope to its one neighbour.
    float chord = 0.0f;
    if (previous != nullptr && next != nullptr) {
        chord = Slope(*previous, *next);
    } else if (next != nullptr) {
        chord = Slope(key, *next);
    } else if (previous != nullptr) {
        chord = Slope(*previous, key);
    }
    const float w = weight > 0.0f ? std::min(weight, 1.0f) : 0.0f;
    // The key's own tangents only enter when they are asked for, so that a stepped key (infinite
    // tangents) smoothed with weight 0 comes out finite.
    float slope = chord;
    if (w > 0.0f) {
        // Blends the chord with the mean of the key's tangents: chord 2, both tangents 4 and
        // weight 0.5 give 1 + 2 = 3.
        slope = (1.0f - w) * chord + w * 0.5f * (key.inTangent + key.outTangent);
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

void AnimationCurve::FlattenTangents(int index)
{
    if (index >= 0 && index < Length()) {
        m_keys[static_cast<std::size_t>(index)].inTangent = 0.0f;
        m_keys[static_cast<std::size_t>(index)].outTangent = 0.0f;
    }
}

void AnimationCurve::LinearTangents(int index)
{
    if (index < 0 || index >= Length()) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    Keyframe& key = m_keys[i];
    const bool hasPrevious = i > 0;
    const bool hasNext = i + 1 < m_keys.size();
    const float in = hasPrevious ? Slope(m_keys[i - 1], key) : 0.0f;
    const float out = hasNext ? Slope(key, m_keys[i + 1]) : 0.0f;
    // An end key uses its one slope on both sides, and a lone key gets 0. A segment comes out
    // straight once the keys at both its ends have been treated this way.
    key.inTangent = hasPrevious ? in : out;
    key.outTangent = hasNext ? out : in;
}

}
