#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
class SplineComponent;
}

// Authoring tool that dresses a stage path with templates (resource paths): a random start
// template at its beginning, a random end template at its end, and the middle templates in turn every
// m_spacing along it, in pairs m_splineSeparation to either side. Created objects are reused on the
// next run and dropped onto the ground layer. A spacing of 0 or less places no middle templates.
// Main thread only.
class SplinePopulator : public Platform::Component
{
public:
    Platform::Ref<Platform::SplineComponent> m_spline;
    Platform::Ref<Platform::SceneObject> m_populateRoot;
    float m_splineSeparation = 1.0f;           // metres to each side
    float m_spacing = 1.0f;                    // metres between middle templates
    std::uint32_t m_groundCollisionLayer = 0;  // layer mask
    std::vector<std::string> m_startTemplates;
    std::vector<std::string> m_endTemplates;
    std::vector<std::string> m_middleTemplates;

    void UpdatePopulation(bool destroyInstances);
    void DestroyAllInstances();
    // Drops the object straight down onto the ground layer, triggers ignored; left in place when
    // nothing is below.
    void PlaceOverGround(Platform::SceneObject& go) const;

    const std::vector<Platform::Ref<Platform::SceneObject>>& Instances() const { return m_instances; }
    std::int32_t InstanceCount() const { return m_instanceCount; }

private:
    void PlaceTemplate(const std::string& templatePath, float distance, float separation);
    void PlaceObject(const std::string& templatePath, const glm::vec3& position, const glm::vec3& forward);

    std::vector<Platform::Ref<Platform::SceneObject>> m_instances;
    std::int32_t m_instanceCount = 0;
    std::size_t m_middleIndex = 0;
};
