/*
 * Answers a ground query with one fixed shared preset, whatever the query holds, and leaves the
 * sample untouched when it declines.
 */
#include "platform/vehiclephysics/ColliderSurfacePreset.h"

namespace Platform {

bool ColliderSurfacePreset::SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const
{
    if (!m_preset || !IsActiveAndEnabled()) {
        return false;
    }
    sample.surfacePreset = m_preset;
    return true;
}

}
