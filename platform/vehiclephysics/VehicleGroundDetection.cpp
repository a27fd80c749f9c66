/*
 * Turns a wheel's ray hit into a surface preset in two stages. SampleGround climbs from the hit
 * collider's object to the root looking for an answer, and Resolve hands that answer, or null, to
 * the ground-detection preset when one is set. Nothing is cached, so each query repeats the climb.
 */
#include "platform/vehiclephysics/VehicleGroundDetection.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

std::shared_ptr<const SurfacePreset> VehicleGroundDetection::Resolve(const GroundSurfaceQuery& query) const
{
    GroundSurfaceSample sample;
    const bool sampled = SampleGround(query, sample);
    if (m_preset) {
        return m_preset->Resolve(sampled ? &sample : nullptr);
    }
    // Without a preset nothing maps texture weights, so an answer carrying only weights gives null
    // here.
    return sampled ? sample.surfacePreset : nullptr;
}

bool VehicleGroundDetection::SampleGround(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const
{
    if (m_world == nullptr || !query.collider) {
        return false;
    }
    const Collider* collider = m_world->ColliderFor(query.collider);
    if (collider == nullptr) {
        return false;
    }
    bool sampled = false;
    GroundSurfaceSample answer;
    for (const SceneObject* object = &collider->Owner(); object != nullptr; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const auto* source = dynamic_cast<const IGroundSurfaceSource*>(object->ComponentAt(i));
            // Cleared for each component, so values a source wrote before returning false cannot
            // leak into the next one's answer.
            answer = GroundSurfaceSample{};
            if (source == nullptr || !source->SampleGroundSurface(query, answer)) {
                continue;
            }
            // A named surface preset is final; texture weights stand unless one turns up.
            if (answer.surfacePreset) {
                sample = std::move(answer);
                return true;
            }
            if (!sampled) {
                sample = answer;
                sampled = true;
            }
        }
    }
    return sampled;
}

}
