/*
 * Builds a running customisation manager on top of the game services and records what it
 * announces, so that tests can check side effects as well as return values. Start turns a table of
 * rows into catalogue data, hands it to a new manager and steps one frame. Results then arrive by
 * two paths: item events append to the public lists, and analytics events pass through the
 * analytics manager to the recorder, where Logged finds them by name. The constructor joins both
 * paths before a manager exists, so what the first frame announces is recorded too.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/SchemaProviders.h"
#include "core/Zazoruze.h"
#include "game/Customisation/ObjectCustomisationEvents.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/game/Upgrades/GameServicesRig.h"

namespace CustomisationTest
{

using Category = ObjectCustomisationCategory;
using UnlockType = ObjectCustomisationUnlockType;
using ItemData = std::shared_ptr<const ObjectCustomisationItemData>;

// Keeps every schema event the manager logs, as the stream would receive it.
class RecordingProvider : public QVAnalytics::Analytics::BaseProvider
{
public:
    void LogEventInternal(QVAnalytics::Analytics::BaseSchema& schema) override
    {
        events.push_back(schema.GetDataDictionary());
    }

    std::vector<Dynamic::Table> events;
};

// Tables fill rows with designated initialisers, which C++ accepts only in declaration order, so
// reordering these fields breaks them. A field left out keeps its default, which gives a free
// colour that is neither a default item nor a video reward.
struct Item
{
    std::string id;
    Category category = Category::COLOURS;
    std::int32_t price = 0;
    bool video = false;
    bool isDefault = false;
};

// The game's services with an analytics manager whose one sink records, plus a catalogue built
// from a short table: a single-equip body and colour category and a multi-equip, progress-reward
// accessory category.
class CustomisationRig
{
public:
    CustomisationRig()
    {
        m_manager = std::make_shared<QVAnalytics::Analytics::AnalyticsManager>(
            QVAnalytics::Analytics::SchemaStreamEnvironment{});
        m_manager->RegisterProvider(m_recorder);
        QVCore::Zazoruze::InitialiseAnalyticsZazoruze(nullptr, m_manager);
        // Both handlers hold this rig's address, so the rig must stay where it was built. They
        // store the id and not the item, so the records do not depend on the item's lifetime.
        m_connections.push_back(ObjectCustomisationEvents::ItemPurchased.Connect(
            [this](const ItemData& item, UnlockType type) { purchased.emplace_back(item->clientID, type); }));
        m_connections.push_back(ObjectCustomisationEvents::ItemEquipped.Connect(
            [this](const ItemData& item) { equipped.push_back(item->clientID); }));
    }

    static std::vector<std::shared_ptr<const ObjectCustomisationCategoryData>> Categories()
    {
        auto make = [](Category category, bool multi, bool reward) {
            auto data = std::make_shared<ObjectCustomisationCategoryData>();
            data->category = category;
            data->multiEquip = multi;
            data->progressReward = reward;
            return std::shared_ptr<const ObjectCustomisationCategoryData>(data);
        };
        // The order matters to tests: equipped items are expected bodies first, then colours, then
        // accessories.
        return {make(Category::BODIES, false, false), make(Category::COLOURS, false, false),
                make(Category::ACCESSORIES, true, true)};
    }

    static std::vector<ItemData> Items(const std::vector<Item>& table)
    {
        std::vector<ItemData> items;
        for (const Item& row : table)
        {
            auto item = std::make_shared<ObjectCustomisationItemData>();
            item->clientID = row.id;
            item->category = row.category;
            item->price = row.price;
            item->isRewardVideo = row.video;
            item->isDefault = row.isDefault;
            items.push_back(item);
        }
        return items;
    }

    // A manager on its own object with the catalogue, started by one frame (the defaults).
    ObjectCustomisationManager& Start(const std::vector<Item>& table)
    {
        Platform::SceneObject* object = Platform::SceneObject::Create("Customisation");
        // Inactive while the component is added, so that the catalogue is in place before the
        // manager's first active frame.
        object->SetActive(false);
        auto* manager = object->AddComponent<ObjectCustomisationManager>();
        manager->SetCatalogue(Categories(), Items(table));
        object->SetActive(true);
        Services().Step();
        return *manager;
    }

    // The events of the given name (event_info_type) that reached the sink, in order.
    std::vector<Dynamic::Table> Logged(std::string_view type) const
    {
        std::vector<Dynamic::Table> found;
        for (const Dynamic::Table& event : m_recorder->events)
        {
            const Dynamic* name = event.Find("event_info_type");
            if (name != nullptr && name->AsString() == type)
            {
                found.push_back(event);
            }
        }
        return found;
    }

    static std::string Text(const Dynamic::Table& event, std::string_view key)
    {
        const Dynamic* value = event.Find(key);
        // The marker keeps a missing key apart from a key that holds an empty string.
        return value != nullptr ? std::string(value->AsString()) : std::string("<absent>");
    }

    static std::int32_t Int(const Dynamic::Table& event, std::string_view key)
    {
        const Dynamic* value = event.Find(key);
        return value != nullptr ? value->AsInt32(-999) : -999;
    }

    GameServicesTest::GameServicesRig& Services() { return m_services; }

    std::vector<std::pair<std::string, UnlockType>> purchased;
    std::vector<std::string> equipped;

private:
    // Declared first, so the services exist before the other members and are destroyed after them.
    GameServicesTest::GameServicesRig m_services;
    std::shared_ptr<RecordingProvider> m_recorder = std::make_shared<RecordingProvider>();
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> m_manager;
    std::vector<Platform::EventConnection> m_connections;
};

}
