/*
 * Builds the ghost's scene objects in code instead of loading them from assets. Register ties each
 * template path to a builder function, and BuildController hands the same paths to a
 * GhostRecordController, so the paths are the link between the controller and the builders. The
 * body, its cosmetic shells and the controller take their material from GhostMaterial, so while
 * one of them holds it they share a single instance.
 */
#include "vehicle/Ghost/GhostTemplates.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Customisation/ObjectCustomisationManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldTextRenderer.h"
#include "vehicle/Ghost/GhostCosmetics.h"
#include "vehicle/Ghost/GhostRecordController.h"

namespace
{

// The size of the truck's chassis, so the copy reads as the truck from the driving camera.
constexpr glm::vec3 BODY_SIZE{1.9f, 1.0f, 4.4f};
// With a height of 1.0 the box spans 0.65 to 1.65 above the root, which leaves the root at ground
// level.
constexpr glm::vec3 BODY_CENTRE{0.0f, 1.15f, 0.0f};
constexpr float TEXT_FONT_SIZE = 0.8f;

std::shared_ptr<Platform::Material> GhostMaterial()
{
    // The cache is weak, so it does not keep the material alive. Once the last owner lets go,
    // lock() returns null and the next call builds a new one with the default alpha.
    static std::weak_ptr<Platform::Material> shared;
    std::shared_ptr<Platform::Material> material = shared.lock();
    if (!material)
    {
        material = std::make_shared<Platform::Material>("Ghost", "GhostMaterial");
        material->SetFloat(GhostRecordController::MATERIAL_TRANSPARENCY_NAME, GhostRecordController::DEFAULT_MAT_ALPHA);
        shared = material;
    }
    return material;
}

std::shared_ptr<Platform::Mesh> BoxMesh(const glm::vec3& size)
{
    const glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> corners;
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is therefore (+x, -y, +z), and the triangle list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
    {
        corners.emplace_back((i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z);
    }
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->SetVertices(corners);
    // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. Each is wound so that cross(b -
    // a, c - a) points out of the box; keep that order when editing, or a face turns inside out.
    mesh->SetTriangles(
        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

void AddBox(Platform::SceneObject& object, const glm::vec3& size, const std::shared_ptr<Platform::Material>& material)
{
    object.AddComponent<Platform::MeshFilter>()->SetSharedMesh(BoxMesh(size));
    object.AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(material);
}

void BuildVehicle(Platform::SceneObject& root)
{
    const std::shared_ptr<Platform::Material> material = GhostMaterial();
    Platform::SceneObject* body = Platform::SceneObject::Create("Body", &root);
    body->GetTransform().SetLocalPosition(BODY_CENTRE);
    AddBox(*body, BODY_SIZE, material);
    // Added before the catalogue check, so a ghost built without a customisation manager still has
    // the component, with no items added to it.
    auto* cosmetics = root.AddComponent<GhostCosmetics>();
    if (!ObjectCustomisationManager::Exist())
    {
        return;
    }
    // Each item is a thin shell over the body: the copy shows which items were worn, not their
    // exact shapes.
    for (const auto& data : ObjectCustomisationManager::Instance()->Items())
    {
        if (!data)
        {
            continue;
        }
        Platform::SceneObject* itemObject = Platform::SceneObject::Create(data->clientID, body);
        // The 2% margin keeps the shell's faces off the body's: a width of 1.9 becomes 1.938, or
        // 0.019 more on each side. Equal sizes would put both surfaces in the same plane and make
        // them flicker.
        AddBox(*itemObject, BODY_SIZE * 1.02f, material);
        auto* item = itemObject->AddComponent<GhostCosmeticItem>();
        item->m_data = data;
        // Items start hidden; the list in GhostCosmetics is how they are found again to be shown.
        itemObject->SetActive(false);
        cosmetics->m_cosmetics.emplace_back(item);
    }
}

void BuildText(Platform::SceneObject& root)
{
    auto* text = root.AddComponent<Platform::WorldTextRenderer>();
    text->SetText(GhostTemplates::BEST_SCORE_TEXT);
    text->SetFontSize(TEXT_FONT_SIZE);
    text->SetColour({1.0f, 0.85f, 0.2f, 1.0f});
}

}

void GhostTemplates::Register()
{
    Platform::Resources::RegisterTemplate(VEHICLE_TEMPLATE_PATH, BuildVehicle);
    Platform::Resources::RegisterTemplate(TEXT_TEMPLATE_PATH, BuildText);
}

GhostRecordController* GhostTemplates::BuildController(Platform::SceneObject& parent)
{
    // Registration comes first, so both paths already have their builders when the controller
    // receives them.
    Register();
    Platform::SceneObject* object = Platform::SceneObject::Create("GhostRecordController", &parent);
    auto* controller = object->AddComponent<GhostRecordController>();
    controller->m_vehicleModel = VEHICLE_TEMPLATE_PATH;
    controller->m_bestScoreTextModel = TEXT_TEMPLATE_PATH;
    controller->m_material = GhostMaterial();
    return controller;
}
