/*
 * Turns the truck's JSON asset into a Data value, and that value into a tree of scene objects.
 * Registration only stores a callback; loading, parsing and building happen when the template is
 * instantiated, and the spawn function then records the result with the game manager so that later
 * calls get the same truck. Parsing is tolerant: the readers overwrite a default only with a
 * well-formed value. An asset that is missing or does not decode therefore still gives a truck,
 * but one without wheels, since the wheel list is empty by default.
 */
#include "vehicle/Truck/TruckTemplate.h"

#include <cmath>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Utils/CurveAssets.h"
#include "game/Config/AssetsConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/Tags.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "vehicle/Effects/TruckEffects.h"
#include "vehicle/Input/InputManagerQuaggerVehicleInputProvider.h"
#include "vehicle/Surfaces/MudIndenter.h"
#include "vehicle/Truck/GameVehicleHooks.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/UserVehicleController.h"
#include "vehicle/Truck/VehiclePresets.h"

namespace
{

constexpr size_t MAX_WHEELS = 8;
// Above any stage's start until the first restart puts the truck there.
constexpr glm::vec3 SPAWN_POSITION{0.0f, 50.0f, 0.0f};
// The tyre's tread as a share of its radius; enough strips that a spinning wheel reads as round.
constexpr float TYRE_WIDTH_SHARE = 0.8f;
constexpr int TYRE_SEGMENTS = 20;
constexpr Platform::Colour TYRE_COLOUR{0.12f, 0.12f, 0.13f, 1.0f};

// The static weak pointer lets all tyres share one material without keeping it alive: once the
// last owner lets go, lock() returns null and the next call makes a new one.
std::shared_ptr<Platform::Material> TyreMaterial()
{
    static std::weak_ptr<Platform::Material> shared;
    std::shared_ptr<Platform::Material> material = shared.lock();
    if (!material)
    {
        material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, "Tyre");
        material->SetMainColour(TYRE_COLOUR);
        shared = material;
    }
    return material;
}

// The tyre sits on the visual, which the wheel turns and spins, so its radius is the one that touches
// the ground.
void AddTyre(Platform::SceneObject& visual, float radius)
{
    // The width follows the radius, so a wheel of radius 0.5 gets a tyre 0.4 wide. The cylinder
    // lies along X, the truck's sideways axis, to match the axle.
    visual.AddComponent<Platform::MeshFilter>()->SetSharedMesh(
        Platform::MeshShapes::Cylinder(radius, radius * TYRE_WIDTH_SHARE, TYRE_SEGMENTS,
                                       Platform::MeshShapes::Axis::X));
    visual.AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(TyreMaterial());
}

// Leaves the target alone when the key is absent, is not a number or is not finite. What the
// caller put there beforehand is thus the default, which is how shared wheel values carry over to
// single wheels.
void ReadFloat(const Dynamic::Table& table, std::string_view key, float& target)
{
    const Dynamic* value = table.Find(key);
    if (value != nullptr && value->IsNumber() && std::isfinite(value->AsFloat()))
    {
        target = value->AsFloat();
    }
}

void ReadBool(const Dynamic::Table& table, std::string_view key, bool& target)
{
    const Dynamic* value = table.Find(key);
    if (value != nullptr && value->IsBool())
    {
        target = value->AsBool();
    }
}

// All or nothing: components gather in a local and are copied out only after the third passes.
// With [1, 2, "x"] the loop returns at the last item and the target keeps its old value, not a mix
// of old and new.
void ReadVec3(const Dynamic::Table& table, std::string_view key, glm::vec3& target)
{
    const Dynamic* value = table.Find(key);
    const Dynamic::List* list = value != nullptr ? value->AsList() : nullptr;
    if (list == nullptr || list->size() != 3)
    {
        return;
    }
    glm::vec3 result(0.0f);
    for (int i = 0; i < 3; ++i)
    {
        const Dynamic& item = (*list)[static_cast<size_t>(i)];
        if (!item.IsNumber() || !std::isfinite(item.AsFloat()))
        {
            return;
        }
        result[i] = item.AsFloat();
    }
    target = result;
}

// Null stands for both an absent key and a value of another kind, so callers skip the section in
// either case and its defaults stay.
const Dynamic::Table* TableOf(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? value->AsTable() : nullptr;
}

void ReadPowertrain(const Dynamic::Table& table, Platform::PowertrainDefinition& p)
{
    ReadFloat(table, "peakTorque", p.peakTorque);
    ReadFloat(table, "maxRpm", p.maxRpm);
    ReadFloat(table, "finalDrive", p.finalDrive);
    ReadFloat(table, "brakeTorque", p.brakeTorque);
    ReadFloat(table, "handbrakeTorque", p.handbrakeTorque);
    ReadBool(table, "engineRunningAtStart", p.engineRunningAtStart);
}

void ReadAerodynamics(const Dynamic::Table& table, Platform::AerodynamicsDefinition& a)
{
    ReadFloat(table, "frontalDragCoefficient", a.frontalDragCoefficient);
    ReadFloat(table, "sideDragCoefficient", a.sideDragCoefficient);
    ReadBool(table, "simulateDownforce", a.simulateDownforce);
    ReadFloat(table, "maxDownforceSpeed", a.maxDownforceSpeed);
    const Dynamic* points = table.Find("downforcePoints");
    if (points == nullptr || points->AsList() == nullptr)
    {
        return;
    }
    // Points are appended to those already in the definition. An item that is not a table is
    // skipped, while a table lacking a field still adds a point with that field's default.
    for (const Dynamic& item : *points->AsList())
    {
        if (const Dynamic::Table* point = item.AsTable())
        {
            Platform::DownforcePoint entry;
            ReadVec3(*point, "position", entry.position);
            ReadFloat(*point, "maxForce", entry.maxForce);
            a.downforcePoints.push_back(entry);
        }
    }
}

// Runs twice for a wheel's values: once on the shared "wheel" section, then on a copy of that
// result with the wheel's own table, so the second pass needs to list only what differs.
void ReadWheel(const Dynamic::Table& table, Platform::WheelDefinition& w)
{
    ReadFloat(table, "radius", w.radius);
    ReadFloat(table, "mass", w.mass);
    ReadFloat(table, "suspensionDistance", w.suspensionDistance);
    ReadFloat(table, "springRate", w.springRate);
    ReadFloat(table, "bumpDamping", w.bumpDamping);
    ReadFloat(table, "reboundDamping", w.reboundDamping);
    ReadFloat(table, "steerFactor", w.steerFactor);
    ReadFloat(table, "driveFactor", w.driveFactor);
    ReadFloat(table, "handbrakeFactor", w.handbrakeFactor);
}

}

std::optional<TruckTemplate::Data> TruckTemplate::FromJson(std::string_view text)
{
    bool success = false;
    // The table pointers used below point into this value, so it has to stay in scope until
    // parsing ends.
    const Dynamic holder = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? holder.AsTable() : nullptr;
    // The only failure reported to the caller: text that does not decode or whose top level is not
    // a table. A bad field further in just keeps its default.
    if (table == nullptr)
    {
        return std::nullopt;
    }
    Data data;
    ReadFloat(*table, "mass", data.mass);
    ReadVec3(*table, "chassisSize", data.chassisSize);
    ReadVec3(*table, "chassisCenter", data.chassisCenter);
    ReadVec3(*table, "centerOfMass", data.vehicle.centerOfMass);
    ReadVec3(*table, "dimensions", data.vehicle.dimensions);
    ReadFloat(*table, "maxSteerAngle", data.vehicle.maxSteerAngle);
    ReadFloat(*table, "highSpeedSteerAngle", data.vehicle.highSpeedSteerAngle);
    ReadFloat(*table, "maxMudResistanceDepth", data.maxMudResistanceDepth);
    if (const Dynamic::Table* powertrain = TableOf(*table, "powertrain"))
    {
        ReadPowertrain(*powertrain, data.vehicle.powertrain);
    }
    if (const Dynamic::Table* aerodynamics = TableOf(*table, "aerodynamics"))
    {
        ReadAerodynamics(*aerodynamics, data.vehicle.aerodynamics);
    }
    // Must be filled before the wheel list is read, because each entry starts as a copy of it. If
    // "wheel" sets radius 0.5 and one entry sets only springRate, that entry keeps radius 0.5.
    Platform::WheelDefinition shared;
    if (const Dynamic::Table* wheel = TableOf(*table, "wheel"))
    {
        ReadWheel(*wheel, shared);
    }
    if (const Dynamic* wheels = table->Find("wheels"); wheels != nullptr && wheels->AsList() != nullptr)
    {
        for (const Dynamic& item : *wheels->AsList())
        {
            const Dynamic::Table* wheel = item.AsTable();
            // The limit counts accepted wheels, not list items, so an item that is not a table
            // uses up no place.
            if (wheel == nullptr || data.wheels.size() >= MAX_WHEELS)
            {
                continue;
            }
            // The fallback name takes the number of wheels accepted so far: a list of table,
            // number, table gives "Wheel0" and "Wheel1". A "name" string in the entry replaces it.
            WheelEntry entry{"Wheel" + std::to_string(data.wheels.size()), glm::vec3(0.0f), shared};
            if (const Dynamic* name = wheel->Find("name"); name != nullptr && name->IsString())
            {
                entry.name = std::string(name->AsString());
            }
            ReadVec3(*wheel, "mount", entry.mount);
            ReadWheel(*wheel, entry.definition);
            data.wheels.push_back(std::move(entry));
        }
    }
    if (const Dynamic* curve = table->Find("resistanceCurve"))
    {
        // A curve that cannot be read falls back to the one already in the data.
        data.resistanceCurve = QVCore::Utils::CurveAssets::ReadAnimationCurve(*curve).value_or(data.resistanceCurve);
    }
    return data;
}

void TruckTemplate::Register()
{
    // The callback captures nothing and loads the asset each time it runs, so no parsed data is
    // held between builds.
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, [](Platform::SceneObject& root) {
        const std::optional<std::string> text = Platform::Resources::LoadText(ASSET_PATH);
        const std::optional<Data> data = text ? FromJson(*text) : std::nullopt;
        Build(root, data.value_or(Data{}));
    });
}

Platform::SceneObject* TruckTemplate::SpawnForRunLoop()
{
    if (!GameManager::Exist())
    {
        return nullptr;
    }
    // The main scene spawns the truck when the game wakes; a second ask hands back that one.
    if (Platform::SceneObject* existing = GameManager::Instance()->Vehicle())
    {
        return existing;
    }
    Register();
    Platform::SceneObject* truck =
        Platform::Resources::Instantiate(TEMPLATE_PATH, SPAWN_POSITION, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The manager is told only about a truck that was really made. After a failed instantiation it
    // still has none, so the next call tries again.
    if (truck != nullptr)
    {
        Platform::KeepAcrossLoads(truck);
        GameManager::Instance()->SetVehicle(truck);
    }
    return truck;
}

// Components are added in dependency order, as later ones take pointers to earlier ones: the truck
// component needs the body, input, vehicle controller and wheel lists, the user controller needs
// the truck, and the effects need the truck and the wheels.
void TruckTemplate::Build(Platform::SceneObject& root, const Data& data)
{
    root.SetTag(Tags::VEHICLE);
    auto* body = root.AddComponent<Platform::RigidBody>();
    body->SetMass(data.mass);
    auto* chassis = root.AddComponent<Platform::BoxCollider>();
    chassis->SetSize(data.chassisSize);
    // With the default data the box is 1 m tall around a centre at 1.15 m, so it spans 0.65 m to
    // 1.65 m above the truck's origin and leaves room for the wheels below.
    chassis->SetCenter(data.chassisCenter);

    std::vector<Platform::Ref<Platform::WheelController>> wheels;
    std::vector<Platform::Ref<MudIndenter>> indenters;
    std::vector<TruckEffects::Wheel> effectWheels;
    // The three lists grow together, so one index means the same wheel in each of them; keep that
    // when adding or skipping an entry. The visual is a child of the wheel object, and the
    // indenter sits on the visual.
    for (const WheelEntry& entry : data.wheels)
    {
        Platform::SceneObject* wheelObject = Platform::SceneObject::Create(entry.name, &root);
        wheelObject->GetTransform().SetLocalPosition(entry.mount);
        auto* wheel = wheelObject->AddComponent<Platform::WheelController>(entry.definition);
        Platform::SceneObject* visual = Platform::SceneObject::Create(entry.name + "Visual", wheelObject);
        wheel->SetVisual(visual);
        // Tyre and wheel controller take their radius from the same definition, so the drawn tyre
        // matches the simulated wheel.
        AddTyre(*visual, entry.definition.radius);
        auto* indenter = visual->AddComponent<MudIndenter>();
        indenters.emplace_back(indenter);
        wheels.emplace_back(wheel);
        effectWheels.push_back({wheelObject, visual, wheel, indenter});
    }

    auto* input = root.AddComponent<InputManagerQuaggerVehicleInputProvider>();
    // The grippy preset from the first step; the level's theme may change it when the truck starts.
    Platform::VehicleDefinition definition = data.vehicle;
    // A preset already in the data wins. Without a config the definition goes on with no preset.
    if (const std::shared_ptr<AssetsConfig> config = AssetsConfig::Instance();
        config && !definition.groundDetectionPreset)
    {
        VehiclePresets::Register();
        definition.groundDetectionPreset = config->AllGrippyPreset();
    }
    // The definition is moved into the controller, so it must not be read after this. The input
    // provider was added earlier and gets its controller pointer only now that there is one.
    auto* vehicle = root.AddComponent<Platform::VehicleController>(std::move(definition), GameVehicleHooks::Make());
    input->m_vehicleController = vehicle;
    // Being a child of the root, the marker moves with the truck.
    Platform::SceneObject* marker = Platform::SceneObject::Create(CHASE_POINT_NAME, &root);
    input->m_chasePointSphere = marker;

    auto* truck = root.AddComponent<QuaggerVehicle>();
    truck->m_vehicleController = vehicle;
    truck->m_rb = body;
    truck->m_input = input;
    truck->m_wheelControllers = wheels;
    truck->m_mudIndenters = indenters;
    truck->m_resistanceCurve = data.resistanceCurve;
    truck->m_maxMudResistanceDepth = data.maxMudResistanceDepth;

    auto* controller = root.AddComponent<UserVehicleController>();
    controller->m_vehicle = truck;
    controller->m_vehicleController = vehicle;
    TruckEffects::Attach(root, *truck, effectWheels, TruckEffects::Load());
}
