#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class Renderer;
class SceneObject;
}

// Shows the gold wheel alloys while the gold-alloy item is equipped, the standard ones otherwise;
// when it first runs and on every equip change. Main thread only.
class AlloySwapper : public Platform::Component
{
public:
    void Set(std::shared_ptr<const ObjectCustomisationItemData> alloyData, Platform::SceneObject* goldAlloy,
             Platform::SceneObject* standardAlloy);
    void UpdateItem();

    void OnCreated() override;
    void OnStart() override { UpdateItem(); }
    void OnDestroyed() override { m_itemEquipped.Disconnect(); }

private:
    std::shared_ptr<const ObjectCustomisationItemData> m_alloyData;
    Platform::Ref<Platform::SceneObject> m_goldAlloy;
    Platform::Ref<Platform::SceneObject> m_standardAlloy;
    Platform::EventConnection m_itemEquipped;
};

// Puts the equipped colour's material into one material slot of the body renderers, when it first
// runs and on every equip change. The default colour on a body that has its own default colour
// gives that body's material instead. With no equipped colour item (or one without a material) the
// renderers are left as they are. Main thread only.
class CustomisationMaterialSwapper : public Platform::Component
{
public:
    void Set(std::vector<Platform::Renderer*> renderers, std::size_t materialIndex);
    void UpdateMaterial();

    void OnCreated() override;
    void OnStart() override { UpdateMaterial(); }
    void OnDestroyed() override { m_itemEquipped.Disconnect(); }

private:
    std::vector<Platform::Ref<Platform::Renderer>> m_renderers;
    std::size_t m_materialIndex = 0;
    Platform::EventConnection m_itemEquipped;
};
