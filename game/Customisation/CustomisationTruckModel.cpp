/*
 * Builds the truck's cosmetic model out of simple boxes and a cylinder, all sized from the chassis
 * box so that a different truck gets a model that fits. Build walks the catalogue once and gives
 * each body and accessory a child object, with meshes from BodyMesh and AccessoryMesh. Colours and
 * the gold alloys get no child there; the swappers added to the root at the end handle them.
 * Bodies leave Build without a material, which the paint swapper supplies later, whereas
 * accessories get a plain one at once.
 */
#include "game/Customisation/CustomisationTruckModel.h"

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Customisation/CustomisationSwappers.h"
#include "game/Customisation/ObjectCustomisationCatalogue.h"
#include "game/Customisation/ObjectCustomisationItem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace
{

using Platform::MeshShapes::Axis;

// The chassis box the physics collides with, in the truck's frame (+z forward); the bodies fill it, so
// what the player sees hit a rock is what did.
struct Chassis
{
    glm::vec3 size;
    glm::vec3 centre;

    glm::vec3 Min() const { return centre - size * 0.5f; }
    glm::vec3 Max() const { return centre + size * 0.5f; }
    // The z that lies `share` of the length behind the front.
    float BehindFront(float share) const { return Max().z - share * size.z; }
};

// A body is a hull over the whole footprint with a cab on it up to the roof; the shares are of the
// chassis box. Every cab covers the stretch from ROOF_FRONT to ROOF_BACK behind the front, where the roof
// accessories sit.
struct BodyShape
{
    std::string_view id;
    // Share of the chassis height, measured up from its underside; the cab fills the rest up to
    // the roof.
    float hullHeight;
    // Share of the chassis length between the front of the truck and the front of the cab;
    // cabLength is counted on from there.
    float cabSetBack;
    float cabLength;
    float cabWidth;
    bool bedRails;
};

// The table leaves no slack around this stretch: the hauler's cab ends at 0.05 + 0.35 = 0.40 and
// the crawler's begins at 0.18. Widening the stretch, or moving either cab inwards, would leave
// roof accessories hanging over open space.
constexpr float ROOF_FRONT = 0.18f;
constexpr float ROOF_BACK = 0.40f;

constexpr BodyShape BODY_SHAPES[] = {
    {"body_scout", 0.50f, 0.12f, 0.45f, 0.92f, false},
    {"body_hauler", 0.45f, 0.05f, 0.35f, 0.95f, true},
    {"body_crawler", 0.55f, 0.18f, 0.60f, 0.90f, false},
    {"body_titan", 0.60f, 0.08f, 0.50f, 0.98f, true},
};

constexpr Platform::Colour METAL_COLOUR{0.22f, 0.22f, 0.24f, 1.0f};
constexpr Platform::Colour LAMP_COLOUR{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Platform::Colour TYRE_COLOUR{0.12f, 0.12f, 0.13f, 1.0f};

// Prefers the truck's real collider; a truck without one gets the template's default chassis, so a
// model can still be built.
Chassis ChassisOf(const Platform::SceneObject& truck)
{
    if (const auto* box = truck.GetComponent<Platform::BoxCollider>())
    {
        return {box->Size(), box->Center()};
    }
    const TruckTemplate::Data defaults;
    return {defaults.chassisSize, defaults.chassisCenter};
}

// Each component of low must be below that of high, or the box gets a negative size. Since +z is
// forward, the rear z goes into low.
std::shared_ptr<Platform::Mesh> BoxBetween(const glm::vec3& low, const glm::vec3& high)
{
    return Platform::MeshShapes::Box(high - low, (low + high) * 0.5f);
}

std::shared_ptr<Platform::Mesh> BodyMesh(std::string_view id, const Chassis& chassis)
{
    // An id that is not in the table keeps this first shape, so a new body in the catalogue is
    // still visible.
    BodyShape shape = BODY_SHAPES[0];
    for (const BodyShape& candidate : BODY_SHAPES)
    {
        if (candidate.id == id)
        {
            shape = candidate;
        }
    }
    const glm::vec3 min = chassis.Min();
    const glm::vec3 max = chassis.Max();
    const float hullTop = min.y + shape.hullHeight * chassis.size.y;
    const float cabHalfWidth = 0.5f * shape.cabWidth * chassis.size.x;
    const float cabFront = chassis.BehindFront(shape.cabSetBack);
    const float cabBack = chassis.BehindFront(shape.cabSetBack + shape.cabLength);
    std::vector<std::shared_ptr<const Platform::Mesh>> parts{
        BoxBetween(min, {max.x, hullTop, max.z}),
        BoxBetween({-cabHalfWidth, hullTop, cabBack}, {cabHalfWidth, max.y, cabFront}),
    };
    if (shape.bedRails)
    {
        // Low side walls around the load bed behind the cab.
        const float railTop = hullTop + 0.25f * (max.y - hullTop);
        // Thickness shared by both side walls and the rear wall. The walls rise a quarter of the
        // way from hull top to roof: for the hauler on a chassis 1 high that is 0.25 * 0.55, about
        // 0.14.
        const float rail = 0.06f * chassis.size.x;
        parts.push_back(BoxBetween({min.x, hullTop, min.z}, {min.x + rail, railTop, cabBack}));
        parts.push_back(BoxBetween({max.x - rail, hullTop, min.z}, {max.x, railTop, cabBack}));
        parts.push_back(BoxBetween({min.x, hullTop, min.z}, {max.x, railTop, min.z + rail}));
    }
    // Merged into one mesh because the child carries a single MeshFilter.
    auto mesh = Platform::MeshShapes::Merge(parts);
    mesh->SetName(std::string(id));
    return mesh;
}

// Small parts bolted to the body where every body has room for them; null for an accessory without a
// shape of its own (the alloys change the wheels instead). Placed at `position` in the model.
struct AccessoryShape
{
    std::shared_ptr<Platform::Mesh> mesh;
    glm::vec3 position{0.0f};
};

// Positions along the truck are shares of the chassis, while most thicknesses are fixed lengths
// that do not grow with it. Meshes other than the spare wheel are built in place and keep a zero
// position.
AccessoryShape AccessoryMesh(std::string_view id, const Chassis& chassis)
{
    const glm::vec3 min = chassis.Min();
    const glm::vec3 max = chassis.Max();
    const glm::vec3 size = chassis.size;
    const float roofFront = chassis.BehindFront(ROOF_FRONT);
    const float roofBack = chassis.BehindFront(ROOF_BACK);
    if (id == "accessory_roof_lights")
    {
        const float lamp = 0.16f;
        const float z = roofBack + lamp;
        return {Platform::MeshShapes::Merge({
            BoxBetween({min.x + 0.1f, max.y, z - lamp}, {min.x + 0.1f + lamp, max.y + lamp, z}),
            BoxBetween({max.x - 0.1f - lamp, max.y, z - lamp}, {max.x - 0.1f, max.y + lamp, z}),
        })};
    }
    if (id == "accessory_bull_bar")
    {
        // The bar covers 15% to 50% of the chassis height and starts at the front face, so it
        // sticks out 0.12 ahead of the collision box.
        const float y = min.y + 0.15f * size.y;
        return {BoxBetween({-0.4f * size.x, y, max.z}, {0.4f * size.x, y + 0.35f * size.y, max.z + 0.12f})};
    }
    if (id == "accessory_snorkel")
    {
        // Starts 0.02 outside the +x face, so the pipe does not share a surface with the hull.
        const float x = max.x + 0.02f;
        return {BoxBetween({x, chassis.centre.y, roofFront - 0.12f}, {x + 0.1f, max.y + 0.2f, roofFront})};
    }
    if (id == "accessory_spare_wheel")
    {
        // Hung on the tailgate; the cylinder is built round the origin, so its object is moved there.
        const float radius = 0.32f * size.y;
        auto wheel = Platform::MeshShapes::Cylinder(radius, 0.2f, 16, Axis::Z);
        wheel->SetName(std::string(id));
        // The offset of 0.1 is half the cylinder's 0.2 depth, which brings the wheel's near face
        // up against the rear of the body.
        return {wheel, {0.0f, chassis.centre.y, min.z - 0.1f}};
    }
    if (id == "accessory_light_bar")
    {
        return {BoxBetween({-0.4f * size.x, max.y, roofFront - 0.1f}, {0.4f * size.x, max.y + 0.08f, roofFront})};
    }
    if (id == "accessory_roof_rack")
    {
        // Stops 0.12 short of the roof's front limit. The light bar takes the first 0.1 there, so
        // both fit at once with a gap of 0.02.
        return {BoxBetween({-0.42f * size.x, max.y, roofBack}, {0.42f * size.x, max.y + 0.06f, roofFront - 0.12f})};
    }
    return {};
}

Platform::Colour AccessoryColour(std::string_view id)
{
    if (id == "accessory_roof_lights" || id == "accessory_light_bar")
    {
        return LAMP_COLOUR;
    }
    return id == "accessory_spare_wheel" ? TYRE_COLOUR : METAL_COLOUR;
}

std::shared_ptr<Platform::Material> PlainMaterial(std::string_view name, const Platform::Colour& colour)
{
    auto material = std::make_shared<Platform::Material>(Platform::Material::DEFAULT_SHADER, std::string(name));
    material->SetMainColour(colour);
    return material;
}

void AddShape(Platform::SceneObject& object, std::shared_ptr<Platform::Mesh> mesh)
{
    object.AddComponent<Platform::MeshFilter>()->SetSharedMesh(std::move(mesh));
}

}

Platform::SceneObject* CustomisationTruckModel::Build(Platform::SceneObject* truck)
{
    const std::shared_ptr<ObjectCustomisationCatalogue> catalogue = ObjectCustomisationCatalogue::Load();
    if (truck == nullptr || !catalogue)
    {
        return nullptr;
    }
    Platform::SceneObject* model = Platform::SceneObject::Create(MODEL_NAME, truck);
    const Chassis chassis = ChassisOf(*truck);
    std::vector<Platform::Renderer*> bodyRenderers;
    std::shared_ptr<const ObjectCustomisationItemData> goldAlloy;
    for (const auto& item : catalogue->items)
    {
        // Tested before a child is made, because this item is shown by switching the wheel alloys
        // and not by an object of its own.
        if (item->clientID == GOLD_ALLOY_ID)
        {
            goldAlloy = item;
            continue;
        }
        if (item->category == ObjectCustomisationCategory::COLOURS)
        {
            continue;
        }
        Platform::SceneObject* child = Platform::SceneObject::Create(item->clientID, model);
        child->AddComponent<ObjectCustomisationItem>()->SetData(item);
        if (item->category == ObjectCustomisationCategory::BODIES)
        {
            AddShape(*child, BodyMesh(item->clientID, chassis));
            // The renderer is remembered for the paint swapper, which fills material slot 0 when
            // it starts.
            bodyRenderers.push_back(child->AddComponent<Platform::MeshRenderer>());
        }
        else if (AccessoryShape shape = AccessoryMesh(item->clientID, chassis); shape.mesh)
        {
            child->GetTransform().SetLocalPosition(shape.position);
            AddShape(*child, std::move(shape.mesh));
            child->AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(
                PlainMaterial(item->clientID, AccessoryColour(item->clientID)));
        }
    }
    model->AddComponent<ObjectCustomisationController>();
    Platform::SceneObject* gold = Platform::SceneObject::Create(GOLD_ALLOYS, model);
    Platform::SceneObject* standard = Platform::SceneObject::Create(STANDARD_ALLOYS, model);
    // If the catalogue has no gold alloy item, goldAlloy is null here and the swapper settles on
    // the standard set.
    model->AddComponent<AlloySwapper>()->Set(goldAlloy, gold, standard);
    model->AddComponent<CustomisationMaterialSwapper>()->Set(bodyRenderers, 0);
    return model;
}
