/*
 * Reports geometry only while a particle system on the same object has at least one live particle.
 */
#include "platform/animation/ParticleSystemRenderer.h"

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

bool ParticleSystemRenderer::HasGeometry() const
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system != nullptr && system->ParticleCount() > 0;
}

}
