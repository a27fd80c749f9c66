/*
 * Keeps the truck's wheels and body paint in step with what is equipped. Both components follow
 * one pattern: Set stores the targets, OnCreated subscribes to the ItemEquipped event, OnStart
 * applies the current state once, and each later event applies it again. Nothing is cached between
 * updates; every refresh asks the ObjectCustomisationManager anew. Set itself refreshes nothing,
 * so it belongs before OnStart.
 */
#include "game/Customisation/CustomisationSwappers.h"

#include <algorithm>
#include <string>

#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

namespace
{

bool IsEquipped(const ObjectCustomisationManager& manager, const ObjectCustomisationItemData& item)
{
    const std::vector<std::string> ids = manager.GetEquippedItems(item.category);
    return std::find(ids.begin(), ids.end(), item.clientID) != ids.end();
}

// The material the body wears for the equipped colour; null when no colour item is equipped.
std::shared_ptr<Platform::Material> EquippedPaint(const ObjectCustomisationManager& manager)
{
    std::shared_ptr<const ColourObjectCustomisationItemData> colour;
    for (const auto& item : manager.GetDataForCategory(ObjectCustomisationCategory::COLOURS))
    {
        auto candidate = std::dynamic_pointer_cast<const ColourObjectCustomisationItemData>(item);
        // The loop does not stop at a match, so if several colours were equipped the last one in
        // the category's order would win.
        if (candidate && IsEquipped(manager, *candidate))
        {
            colour = std::move(candidate);
        }
    }
    if (!colour)
    {
        return nullptr;
    }
    std::shared_ptr<Platform::Material> material = colour->material;
    const std::vector<std::string> bodies = manager.GetEquippedItems(ObjectCustomisationCategory::BODIES);
    // Only the default colour gives way to the body. A bought paint keeps its own material on
    // every body, and the default colour keeps its own too when the first equipped body has no
    // default material.
    if (colour->isDefault && !bodies.empty())
    {
        const auto body = std::dynamic_pointer_cast<const BodyObjectCustomisationItemData>(manager.FindItem(bodies[0]));
        if (body && body->bodyDefaultColour && body->bodyDefaultColour->material)
        {
            material = body->bodyDefaultColour->material;
        }
    }
    return material;
}

}

void AlloySwapper::Set(std::shared_ptr<const ObjectCustomisationItemData> alloyData, Platform::SceneObject* goldAlloy,
                       Platform::SceneObject* standardAlloy)
{
    m_alloyData = std::move(alloyData);
    m_goldAlloy = goldAlloy;
    m_standardAlloy = standardAlloy;
}

void AlloySwapper::OnCreated()
{
    // The handler holds a Ref instead of a bare this, so a call that comes after the component is
    // gone finds null and does nothing.
    Platform::Ref<AlloySwapper> self(this);
    m_itemEquipped = ObjectCustomisationEvents::ItemEquipped.Connect([self](const auto&) {
        if (AlloySwapper* swapper = self.Get())
        {
            swapper->UpdateItem();
        }
    });
}

void AlloySwapper::UpdateItem()
{
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    // Without item data or a manager this is false, which shows the standard alloys.
    const bool gold = m_alloyData && manager != nullptr && IsEquipped(*manager, *m_alloyData);
    if (Platform::SceneObject* goldAlloy = m_goldAlloy.Get())
    {
        goldAlloy->SetActive(gold);
    }
    if (Platform::SceneObject* standardAlloy = m_standardAlloy.Get())
    {
        standardAlloy->SetActive(!gold);
    }
}

void CustomisationMaterialSwapper::Set(std::vector<Platform::Renderer*> renderers, std::size_t materialIndex)
{
    m_renderers.assign(renderers.begin(), renderers.end());
    m_materialIndex = materialIndex;
}

void CustomisationMaterialSwapper::OnCreated()
{
    Platform::Ref<CustomisationMaterialSwapper> self(this);
    m_itemEquipped = ObjectCustomisationEvents::ItemEquipped.Connect([self](const auto&) {
        if (CustomisationMaterialSwapper* swapper = self.Get())
        {
            swapper->UpdateMaterial();
        }
    });
}

void CustomisationMaterialSwapper::UpdateMaterial()
{
    const ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
    const std::shared_ptr<Platform::Material> material = manager != nullptr ? EquippedPaint(*manager) : nullptr;
    if (!material)
    {
        return;
    }
    for (const Platform::Ref<Platform::Renderer>& handle : m_renderers)
    {
        Platform::Renderer* renderer = handle.Get();
        if (renderer == nullptr)
        {
            continue;
        }
        std::vector<std::shared_ptr<Platform::Material>> materials = renderer->GetSharedMaterials();
        // A renderer with one material and a slot index of 2 grows to three entries; entry 1 stays
        // null and entry 2 takes the paint. Entries that already exist keep their materials, since
        // the whole list is read, changed in one place and written back.
        if (materials.size() <= m_materialIndex)
        {
            materials.resize(m_materialIndex + 1);
        }
        materials[m_materialIndex] = material;
        renderer->SetSharedMaterials(std::move(materials));
    }
}
