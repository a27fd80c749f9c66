#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

// Raises one of four scene-bound callbacks for a quick swipe of finger 0: longer than `m_minDist`
// pixels, faster than `m_minSpeed` pixels per real second, within `m_maxAngleDiff` degrees of a
// screen axis. A swipe to the left raises `m_onSwipeLeft`, to the right `m_onSwipeRight`. Main
// thread only.
class SwipeDetector : public Platform::Component
{
public:
    enum class Swipe
    {
        None,
        Up,
        Down,
        Left,
        Right,
    };

    float m_maxAngleDiff = 45.0f;  // degrees
    float m_minDist = 60.0f;       // pixels
    float m_minSpeed = 1500.0f;    // pixels per second
    std::function<void()> m_onSwipeUp;
    std::function<void()> m_onSwipeDown;
    std::function<void()> m_onSwipeLeft;
    std::function<void()> m_onSwipeRight;
    glm::vec2 m_startPos{0.0f};
    double m_mouseDownTime = 0.0;

    // The swipe a press from `m_startPos` released at `end` after `elapsedSeconds` makes; None for
    // an elapsed time of 0 or less.
    Swipe Classify(glm::vec2 end, double elapsedSeconds) const;
    // One frame: a press starts at `position`, a release classifies and raises.
    Swipe Step(bool wentDown, bool wentUp, glm::vec2 position, double realSeconds);

    void OnFrame() override;
};
