/*
 * Builds a small world for truck tests: an application, flat ground on request and trucks
 * instantiated from the registered template. The constructor prepares physics and the template, so
 * AddGround and AddTruck can be called straight away; neither steps a frame, so a test calls Step
 * to let the simulation run.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestApp.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"
#include "vehicle/Truck/UserVehicleController.h"

namespace TruckTest
{

// A fresh application with flat "terrain" ground and the shipped truck template.
class TruckRig
{
public:
    static constexpr float GROUND_SIZE = 400.0f;

    TruckRig()
    {
        // Called for its effect alone; the returned service isn't kept.
        m_app->Service<Platform::PhysicsWorld>();
        TruckTemplate::Register();
    }

    TestSupport::TestApp& App() { return m_app; }
    void Step(int frames = 1) { m_app.Step(frames); }

    // A flat square of ground, its corner at `corner`, on the layer "terrain".
    Platform::SceneObject* AddGround(glm::vec3 corner, float size = GROUND_SIZE)
    {
        Platform::SceneObject* ground = Platform::SceneObject::Create("Ground");
        ground->SetLayer(Platform::PhysicsLayers::TERRAIN_LAYER);
        ground->GetTransform().SetPosition(corner);
        constexpr int samples = 9;
        // 9 by 9 samples, 81 heights of zero, make the surface flat at the corner's height.
        ground->AddComponent<Platform::HeightfieldCollider>()->SetHeights(samples, samples,
                                                                          std::vector<float>(samples * samples, 0.0f),
                                                                          glm::vec3(size, 1.0f, size));
        return ground;
    }

    // Returns null if the template can't be instantiated, so tests should check it. The truck
    // starts unrotated.
    QuaggerVehicle* AddTruck(glm::vec3 position)
    {
        Platform::SceneObject* object =
            Platform::Resources::Instantiate(TruckTemplate::TEMPLATE_PATH, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return object != nullptr ? object->GetComponent<QuaggerVehicle>() : nullptr;
    }

private:
    TestSupport::TestApp m_app;
};

}
