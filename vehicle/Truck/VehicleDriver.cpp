/*
 * Keeps the steering as a fraction and hands the animator the unmapped value.
 */
#include "vehicle/Truck/VehicleDriver.h"

void VehicleDriver::SetSteeringDirection(float dir)
{
    // A `dir` of 0.5 becomes 0.75.
    m_steeringDirection = (dir + 1.0f) * 0.5f;
    if (Platform::Animator* animator = m_animator.Get())
    {
        animator->SetFloat(WHEEL_ROTATION, dir);
    }
}
