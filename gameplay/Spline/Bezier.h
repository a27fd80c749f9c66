#pragma once

#include <glm/vec3.hpp>

namespace QVGameplay::Bezier
{

// Cubic and quadratic Bezier segments. The points and the cubic derivative clamp t to 0..1; the
// quadratic derivative does not. Pure functions.
glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                             float t);
glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);

}
