#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"

namespace Platform {

class Material;

enum class ShadowCastingMode {
    Off,
    On,
    TwoSided,
    ShadowsOnly,
};

// Base of the components that draw something of their object: one material per slot (slot 0 first).
// A renderer draws while it is active and enabled, has geometry and its object's layer is in the
// camera's culling mask.
//
// Shared materials are shared with every other user: changing one changes them all. `GetMaterial`
// and `GetMaterials` instead give this renderer its own copy of the material in a slot, made on the
// first call and kept (later calls return the same copy) until the slot's shared material is set
// again.
//
// A derived renderer that overrides OnEnabled or OnDisabled must call these. Main thread only.
class Renderer : public Component {
public:
    ~Renderer() override;

    // Slot 0's material, or null without one.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Sets slot 0 (adding it when there are no slots).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::size_t MaterialCount() const { return m_materials.size(); }

    // This renderer's own copy of slot 0's material; null when the slot is empty or missing.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every slot (null slots stay null).
    std::vector<std::shared_ptr<Material>> GetMaterials();

    ShadowCastingMode ShadowCasting() const { return m_shadowCasting; }
    void SetShadowCasting(ShadowCastingMode mode) { m_shadowCasting = mode; }
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

    // Drawn by at least one camera in the last render phase.
    bool IsVisible() const { return m_visible; }
    // Times a camera has drawn it.
    int64_t DrawCount() const { return m_drawCount; }

    // Whether there is anything to draw; a renderer without geometry is skipped.
    virtual bool HasGeometry() const { return true; }
    // World-space box around what it draws; by default an empty box at the object's position.
    virtual Bounds WorldBounds() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderService;

    std::shared_ptr<Material> OwnMaterial(std::size_t slot);

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownsMaterial;
    ShadowCastingMode m_shadowCasting = ShadowCastingMode::On;
    bool m_receiveShadows = true;
    bool m_visible = false;
    int64_t m_drawCount = 0;
};

}
