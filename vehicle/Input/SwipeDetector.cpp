/*
 * Turns a press and release of pointer button 0 into at most one swipe direction. Each frame feeds
 * the button edges, position and real time to the step, which stores the press point and time and,
 * on release, classifies the movement against them. Classification only reads that state, so a
 * release is measured from the latest stored press.
 */
#include "vehicle/Input/SwipeDetector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace
{

constexpr float RAD_TO_DEG = 57.29578f;

float AngleTo(glm::vec2 unit, glm::vec2 axis)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN.
    return std::acos(std::clamp(glm::dot(unit, axis), -1.0f, 1.0f)) * RAD_TO_DEG;
}

}

SwipeDetector::Swipe SwipeDetector::Classify(glm::vec2 end, double elapsedSeconds) const
{
    const glm::vec2 d = end - m_startPos;
    const float length = glm::length(d);
    // The elapsed time is tested first because the speed divides by it. With a distance limit of 0
    // or more, the length test also keeps a zero-length drag from being normalised below.
    if (elapsedSeconds <= 0.0 || length / elapsedSeconds <= m_minSpeed || length <= m_minDist)
    {
        return Swipe::None;
    }
    const glm::vec2 n = d / length;
    const float fromLeft = AngleTo(n, {-1.0f, 0.0f});
    if (fromLeft < m_maxAngleDiff)
    {
        return Swipe::Left;
    }
    // The angle to the right axis is the supplement of the angle to the left: a drag of (100, 20)
    // is about 168.7 degrees from left, so 11.3 from right.
    if (180.0f - fromLeft < m_maxAngleDiff)
    {
        return Swipe::Right;
    }
    const float fromUp = AngleTo(n, {0.0f, 1.0f});
    if (fromUp < m_maxAngleDiff)
    {
        return Swipe::Up;
    }
    if (180.0f - fromUp < m_maxAngleDiff)
    {
        return Swipe::Down;
    }
    return Swipe::None;
}

SwipeDetector::Swipe SwipeDetector::Step(bool wentDown, bool wentUp, glm::vec2 position, double realSeconds)
{
    if (wentDown)
    {
        m_startPos = position;
        m_mouseDownTime = realSeconds;
    }
    // A press and release in the same frame reaches classification with 0 elapsed seconds and
    // gives None.
    if (!wentUp)
    {
        return Swipe::None;
    }
    const Swipe swipe = Classify(position, realSeconds - m_mouseDownTime);
    const std::function<void()>* callback = swipe == Swipe::Up      ? &m_onSwipeUp
                                            : swipe == Swipe::Down  ? &m_onSwipeDown
                                            : swipe == Swipe::Left  ? &m_onSwipeLeft
                                            : swipe == Swipe::Right ? &m_onSwipeRight
                                                                    : nullptr;
    if (callback != nullptr && *callback)
    {
        (*callback)();
    }
    return swipe;
}

void SwipeDetector::OnFrame()
{
    const glm::vec3 pointer = Platform::Input::MousePosition();
    Step(Platform::Input::GetMouseButtonDown(0), Platform::Input::GetMouseButtonUp(0), {pointer.x, pointer.y},
         Platform::Time::RealtimeSinceStartAsDouble());
}
