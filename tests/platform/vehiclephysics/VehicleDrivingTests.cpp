/*
 * Drives a whole truck along a curved path and checks the outcome: staying in the corridor,
 * stopping, the effect of grip, repeatability, and being held still and released. PathRun builds
 * the ground, the truck and the path, and lets the truck settle; Drive then steps the scene at
 * full throttle and returns what it measured. Steering comes from the scripted input, which
 * follows the path it is pointed at. The repeatability tests depend on each run starting from a
 * newly built scene.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "../physics/StateHash.h"
#include "VehicleTestScene.h"
#include "platform/vehiclephysics/ColliderSurfacePreset.h"

namespace VehicleTest {
namespace {

constexpr float PATH_TO_COVER = 300.0f;
constexpr float CORRIDOR = 5.0f;
// Upper bound for a drive that is to end by distance, so that a truck that gets stuck fails the
// test instead of looping for ever.
constexpr int32_t MAX_DRIVE_FRAMES = 3000;

// Measurements of one Drive call. The offset and distance are updated on each frame, while the
// pose, velocity and wheel spins are read once at the end.
struct DriveResult {
    float distanceAlongPath = 0.0f;
    float worstOffset = 0.0f;
    int32_t frames = 0;
    PhysicsPose pose;
    glm::vec3 velocity{0.0f};
    float wheelSpin[4] = {};
};

// A truck on rolling ground following the curved path at full throttle, optionally on a ground
// whose own surface preset is `surface`. Stops after `frames`, or once it has covered `distance`
// of the path when `frames` is 0.
class PathRun {
public:
    explicit PathRun(std::shared_ptr<const SurfacePreset> surface = nullptr)
    {
        SceneObject* ground = m_scene.AddGround({-300.0f, 0.0f, -100.0f}, 1.0f, 600.0f, 151);
        if (surface) {
            ground->AddComponent<ColliderSurfacePreset>(std::move(surface));
        }
        m_truck = m_scene.AddTruck({0.0f, RollingHeight(0.0f, 0.0f) + TRUCK_START_HEIGHT, 0.0f});
        // The input keeps a raw pointer to this object's own path, so a PathRun must stay in place
        // while its truck is driving.
        m_truck.input->path = &m_path;
        // Lets the suspension settle before any throttle, so that the drop from the start height
        // is not part of the drive.
        m_scene.Step(25);
    }

    // A positive `frames` runs exactly that many and ignores `distance`; 0 runs until the distance
    // is reached or MAX_DRIVE_FRAMES have passed. Calls continue from the truck's present state
    // but begin with a new result, and the throttle stays at full afterwards.
    DriveResult Drive(int32_t frames, float distance = PATH_TO_COVER)
    {
        DriveResult result;
        m_truck.input->throttle = 1.0f;
        const int32_t limit = frames > 0 ? frames : MAX_DRIVE_FRAMES;
        while (result.frames < limit) {
            m_scene.Step(1);
            ++result.frames;
            const glm::vec3 position = m_truck.controller->Position();
            result.worstOffset = std::max(result.worstOffset, DistanceFromPath(m_path, position));
            // Height is dropped because the distance is looked up on the flat path; the rolling
            // ground would otherwise add to the separation.
            result.distanceAlongPath = m_path.NearestDistance(glm::vec3(position.x, 0.0f, position.z));
            if (frames == 0 && result.distanceAlongPath >= distance) {
                break;
            }
        }
        Capture(result);
        return result;
    }

    void Capture(DriveResult& result) const
    {
        result.pose = {m_truck.controller->Position(), m_truck.controller->Rotation()};
        result.velocity = m_truck.controller->Velocity();
        for (int i = 0; i < 4; ++i) {
            result.wheelSpin[i] = m_truck.wheels[i]->AngularVelocity();
        }
    }

    VehicleScene& Scene() { return m_scene; }
    Truck& TheTruck() { return m_truck; }

private:
    // Declared before the scene and so destroyed after it, which keeps the input's pointer valid
    // for as long as the truck exists.
    SplinePath m_path = CurvedPath();
    VehicleScene m_scene;
    Truck m_truck;
};

TEST(VehicleDrivingTest, FollowsA300MetreCurveInsideTheCorridorAndStopsOnTheHandbrake)
{
    PathRun run;
    const DriveResult drive = run.Drive(0);
    EXPECT_GE(drive.distanceAlongPath, PATH_TO_COVER);
    EXPECT_LT(drive.worstOffset, CORRIDOR);
    EXPECT_LT(run.Scene().Seconds(drive.frames), 40.0f);

    Truck& truck = run.TheTruck();
    EXPECT_GT(truck.controller->Speed(), 10.0f);
    // Drive leaves the throttle at full, so it has to be released here before the handbrake can
    // bring the truck to rest.
    truck.input->throttle = 0.0f;
    truck.input->handbrake = 1.0f;
    int32_t frames = 0;
    while (truck.controller->Speed() > 0.05f && frames < 1000) {
        run.Scene().Step(1);
        ++frames;
    }
    EXPECT_LT(truck.controller->Speed(), 0.05f) << "still moving after " << run.Scene().Seconds(frames) << " s";
    const glm::vec3 stoppedAt = truck.controller->Position();
    // A truck can be slow for a moment and still creep down a slope, so the position is compared
    // again after 150 more frames.
    run.Scene().Step(150);
    EXPECT_LT(glm::length(truck.controller->Position() - stoppedAt), 0.1f) << "it stays put";
    EXPECT_LT(truck.controller->Speed(), 0.05f);
    EXPECT_LT(glm::degrees(std::acos(glm::dot(truck.controller->Up(), glm::vec3(0.0f, 1.0f, 0.0f)))), 15.0f)
        << "on its wheels";
}

TEST(VehicleDrivingTest, LowGripCoversLessDistanceInTheSameTime)
{
    constexpr int32_t FRAMES = 500;
    // The third coefficient is the curve's peak, so this surface offers at most a quarter of the
    // load as grip.
    auto slippery = std::make_shared<const FrictionPreset>(FrictionPreset{"Slippery", {6.0f, 1.6f, 0.25f, 0.6f}});
    auto ice = std::make_shared<const SurfacePreset>(SurfacePreset{"Ice", slippery, 0.015f});

    PathRun grippy;
    const DriveResult dry = grippy.Drive(FRAMES);
    PathRun icy(ice);
    const DriveResult slid = icy.Drive(FRAMES);

    // Compares pointers to prove that the preset on the ground reached all four wheels; without
    // this, a shorter distance could have some other cause.
    for (WheelController* wheel : icy.TheTruck().wheels) {
        EXPECT_EQ(wheel->ActiveFrictionPreset(), slippery);
    }
    EXPECT_LT(slid.distanceAlongPath, dry.distanceAlongPath * 0.8f)
        << "dry " << dry.distanceAlongPath << " m, icy " << slid.distanceAlongPath << " m";
    EXPECT_GT(slid.distanceAlongPath, 10.0f) << "it still moves";
}

TEST(VehicleDrivingTest, TheSameRunGivesBitIdenticalPoses)
{
    constexpr int32_t FRAMES = 600;
    DriveResult results[2];
    for (DriveResult& result : results) {
        PathRun run;
        result = run.Drive(FRAMES);
    }
    // Guards against a trivial pass: two trucks that never moved would match as well.
    EXPECT_GT(results[0].distanceAlongPath, 100.0f);
    // Compares bits rather than values, which is stricter than ==: 0.0 and -0.0 are equal as
    // numbers but fail here.
    EXPECT_EQ(std::memcmp(&results[0].pose, &results[1].pose, sizeof(PhysicsPose)), 0);
    EXPECT_EQ(std::memcmp(&results[0].velocity, &results[1].velocity, sizeof(glm::vec3)), 0);
    EXPECT_EQ(std::memcmp(results[0].wheelSpin, results[1].wheelSpin, sizeof(results[0].wheelSpin)), 0);
}

// The run above, pinned: the truck's pose and motion and each wheel's state after 600 fixed steps,
// the same in every process and build (see StateHash). A change to the vehicle or the physics that
// is meant to change the drive changes this constant.
TEST(VehicleDrivingTest, TheSameRunEndsInItsPinnedState)
{
    constexpr uint64_t PINNED = 0xa42edb647ad3282eull;
    PathRun run;
    run.Drive(600);
    const Truck& truck = run.TheTruck();
    PhysicsTest::StateHash hash;
    hash.Add(truck.controller->Position());
    hash.Add(truck.controller->Rotation());
    hash.Add(truck.controller->Velocity());
    hash.Add(truck.controller->AngularVelocity());
    hash.Add(truck.controller->SteerAngle());
    hash.Add(static_cast<uint64_t>(truck.controller->Powertrain().Gear()));
    hash.Add(truck.controller->Powertrain().EngineRpm());
    for (const WheelController* wheel : truck.wheels) {
        // The contact is hashed along with the motion, so a change in suspension or slip shows up
        // even where the chassis pose happens to agree.
        const WheelContact& contact = wheel->Contact();
        hash.Add(wheel->AngularVelocity());
        hash.Add(wheel->SteerAngle());
        hash.Add(contact.isGrounded);
        hash.Add(contact.point);
        hash.Add(contact.normal);
        hash.Add(contact.compression);
        hash.Add(contact.suspensionForce);
        hash.Add(contact.longitudinalSlip);
        hash.Add(contact.lateralSlip);
        hash.Add(contact.longitudinalForce);
        hash.Add(contact.lateralForce);
    }
    // A mismatch tells that some value differs, not which one. The message prints the new hash in
    // hex, ready to compare with the constant.
    EXPECT_EQ(hash.Value(), PINNED) << std::hex << "state hash 0x" << hash.Value();
}

TEST(VehicleDrivingTest, AFrozenChassisIsLeftAloneAndDrivesOnWhenReleased)
{
    PathRun run;
    Truck& truck = run.TheTruck();
    run.Drive(150);
    // Saved so that the truck can be given its motion back on release and carry on from where it
    // was held.
    const glm::vec3 velocity = truck.body->Velocity();
    truck.body->SetKinematic(true);
    const glm::vec3 heldAt = truck.controller->Position();
    const float spin = truck.wheels[2]->AngularVelocity();
    run.Scene().Step(50);
    // Exact equality is meant: while the body is kinematic, neither the chassis position nor the
    // wheel spin may change by even a rounding error.
    EXPECT_EQ(truck.controller->Position(), heldAt);
    EXPECT_EQ(truck.wheels[2]->AngularVelocity(), spin);
    EXPECT_TRUE(truck.wheels[2]->Contact().isGrounded) << "the rays still find the ground";

    truck.body->SetKinematic(false);
    truck.body->SetVelocity(velocity);
    // The new result starts with a zero offset, so the corridor check covers only the 100 frames
    // after the release.
    const DriveResult resumed = run.Drive(100);
    EXPECT_GT(glm::length(resumed.pose.position - heldAt), 10.0f);
    EXPECT_LT(resumed.worstOffset, CORRIDOR);
}

}
}
