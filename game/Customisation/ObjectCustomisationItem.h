#pragma once

#include <memory>
#include <vector>

#include "game/Customisation/ObjectCustomisationItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// One cosmetic child object of the truck's model: active exactly while its item is equipped. Once
// configured it re-evaluates on every equip change of any item, until `Clean` or its destruction.
// Main thread only.
class ObjectCustomisationItem : public Platform::Component
{
public:
    void SetData(std::shared_ptr<const ObjectCustomisationItemData> data) { m_data = std::move(data); }
    const std::shared_ptr<const ObjectCustomisationItemData>& data() const { return m_data; }

    // Subscribes to equip changes, then `UpdateItem`.
    void Config();
    // Active when the item's id is in its category's equipped list; without an item, inactive.
    void UpdateItem();
    // Unsubscribes.
    void Clean() { m_itemEquipped.Disconnect(); }

    void OnDestroyed() override { Clean(); }

private:
    std::shared_ptr<const ObjectCustomisationItemData> m_data;
    std::vector<Platform::Ref<Platform::SceneObject>> m_childItems;  // not used
    Platform::EventConnection m_itemEquipped;
};

// On the truck's model: configures every cosmetic child when it first runs, and cleans them when
// disabled. Main thread only.
class ObjectCustomisationController : public Platform::Component
{
public:
    void OrganiseCosmetics();

    void OnStart() override;
    void OnDisabled() override;

private:
    std::vector<Platform::Ref<ObjectCustomisationItem>> m_cosmetics;
};
