/*
 * Holds a renderer's material slots and enters it in the render service while enabled.
 * `m_ownsMaterial` runs parallel to `m_materials` and marks the slots that hold a private copy, so
 * both must change size together.
 */
#include "platform/render/Renderer.h"

#include <utility>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderService.h"

namespace Platform {

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::GetSharedMaterial() const
{
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownsMaterial.push_back(false);
        return;
    }
    m_materials.front() = std::move(material);
    // Clearing the flag makes the next `GetMaterial` copy the new material instead of handing out
    // the shared one.
    m_ownsMaterial.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    m_materials = std::move(materials);
    m_ownsMaterial.assign(m_materials.size(), false);
}

std::shared_ptr<Material> Renderer::OwnMaterial(std::size_t slot)
{
    if (slot >= m_materials.size() || m_materials[slot] == nullptr) {
        return nullptr;
    }
    if (!m_ownsMaterial[slot]) {
        auto copy = std::make_shared<Material>(*m_materials[slot]);
        copy->SetName(copy->Name() + " (Instance)");
        // The copy replaces the shared material in the slot, so `GetSharedMaterial` returns the
        // copy from now on too.
        m_materials[slot] = std::move(copy);
        m_ownsMaterial[slot] = true;
    }
    return m_materials[slot];
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    return OwnMaterial(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials()
{
    std::vector<std::shared_ptr<Material>> own;
    own.reserve(m_materials.size());
    for (std::size_t slot = 0; slot < m_materials.size(); ++slot) {
        // Null slots are kept as null entries, so indices match the slots.
        own.push_back(OwnMaterial(slot));
    }
    return own;
}

Bounds Renderer::WorldBounds() const
{
    return Bounds{GetTransform().Position(), glm::vec3(0.0f)};
}

void Renderer::OnEnabled()
{
    if (RenderService* service = RenderService::Current()) {
        service->Register(*this);
    }
}

void Renderer::OnDisabled()
{
    // `Render` resets only enabled renderers, so without this a disabled one would stay marked
    // visible.
    m_visible = false;
    // `Existing` rather than `Current`, so that disabling never creates a service just to
    // unregister from it.
    if (RenderService* service = RenderService::Existing()) {
        service->Unregister(*this);
    }
}

}
