#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Integration/BackendRig.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "records/Bank/BankServer.h"
#include "records/Inventory/InventoryServer.h"
#include "records/Levels/LevelServer.h"
#include "records/Products/ProductServer.h"

namespace EconomyTest
{

// Stands in for the game's level record: the two keys the game adds after the framework's.
class TestProjectLevel : public GameRequests::Level
{
public:
    float baseFuel = 19.0f;
    float fuelPerLevel = 3.0f;

protected:
    void AddMappings() override
    {
        Level::AddMappings();
        AddMapping("base_fuel", &TestProjectLevel::baseFuel);
        AddMapping("fuel_per_upgrade", &TestProjectLevel::fuelPerLevel);
    }
};

// The game's side of the back-end client for these tests: registers the level types as the
// game's server interface does.
class LevelTypesDelegate : public QVServer::Server::IServerDelegate
{
public:
    void RegisterServerObjects() override
    {
        QVServer::Server::ServerObjectFactory::RegisterType<TestProjectLevel>("gorsedale_level");
        QVServer::Server::ServerObjectFactory::RegisterType<GameRequests::LevelOrder>("level_order");
    }
    std::string GetForceUpgradePopUp() override { return {}; }
    std::string GetForceABSystemTemplate() override { return {}; }
};

using Handler = std::shared_ptr<QVServer::Server::ResponseObjectHandler>;

// Records every delegate call of the per-domain servers, in order, by operation name.
class RecordingDelegate : public QVServer::Requests::BankServer::IDelegate,
                          public QVServer::Requests::InventoryServer::IDelegate,
                          public QVServer::Requests::ProductServer::IDelegate,
                          public GameRequests::LevelServer<TestProjectLevel>::IDelegate
{
public:
    std::vector<std::string> calls;
    std::vector<Handler> handlers;
    std::vector<std::shared_ptr<QVServer::Requests::Currency>> currencies;
    std::vector<std::shared_ptr<QVServer::Requests::InventoryItem>> items;
    std::vector<std::shared_ptr<QVServer::Requests::InventoryGroup>> groups;
    std::vector<std::shared_ptr<QVServer::Requests::InventoryCategory>> categories;
    std::vector<std::shared_ptr<QVServer::Requests::ItemRarity>> rarities;
    std::vector<std::shared_ptr<TestProjectLevel>> levels;

    void GetBankSuccess(const Handler& handler) override { Add("GetBankSuccess", handler); }
    void GetBankCacheSuccess(const Handler& handler) override { Add("GetBankCacheSuccess", handler); }
    void GetBankFail() override { calls.push_back("GetBankFail"); }
    void GetCurrenciesSuccess(std::vector<std::shared_ptr<QVServer::Requests::Currency>> list) override
    {
        calls.push_back("GetCurrenciesSuccess");
        currencies = std::move(list);
    }
    void GetCurrenciesFail() override { calls.push_back("GetCurrenciesFail"); }

    void InventorySuccess(const Handler& handler) override { Add("InventorySuccess", handler); }
    void InventoryCacheSuccess(const Handler& handler) override { Add("InventoryCacheSuccess", handler); }
    void FailedInventory() override { calls.push_back("FailedInventory"); }
    void SetInventoryItems(std::vector<std::shared_ptr<QVServer::Requests::InventoryItem>> inventoryitems,
                           std::vector<std::shared_ptr<QVServer::Requests::InventoryGroup>> inventoryGroups,
                           std::vector<std::shared_ptr<QVServer::Requests::InventoryCategory>> inventoryCategories,
                           std::vector<std::shared_ptr<QVServer::Requests::ItemRarity>> itemRarities) override
    {
        calls.push_back("SetInventoryItems");
        items = std::move(inventoryitems);
        groups = std::move(inventoryGroups);
        categories = std::move(inventoryCategories);
        rarities = std::move(itemRarities);
    }
    void FailedInventoryItems() override { calls.push_back("FailedInventoryItems"); }

    void GetProductsCacheSuccess(const Handler& handler) override { Add("GetProductsCacheSuccess", handler); }
    void GetProductsSuccess(const Handler& handler) override { Add("GetProductsSuccess", handler); }
    void GetProductsFail() override { calls.push_back("GetProductsFail"); }

    void GetLevelsSuccess(std::vector<std::shared_ptr<TestProjectLevel>> list) override
    {
        calls.push_back("GetLevelsSuccess");
        levels = std::move(list);
    }
    void GetLevelsFail(const Dynamic::Table&) override { calls.push_back("GetLevelsFail"); }

private:
    void Add(std::string call, const Handler& handler)
    {
        calls.push_back(std::move(call));
        handlers.push_back(handler);
    }
};

// The back-end client booted against the loopback back-end with a player and the level types.
class EconomyRig : public BackendTest::BackendRig
{
public:
    void Start()
    {
        Boot(true, {}, &m_types);
        ASSERT_TRUE(StepUntil([this] { return !Client().GetAuthDetails().authPlayerId.empty(); }));
    }

    // The arguments the back-end received with the last request to `path`; null when none came.
    Dynamic LastArgs(const std::string& method, const std::string& path)
    {
        Dynamic found;
        for (const GorsedaleBackend::ReceivedRequest& request : Backend().Received())
        {
            if (request.method == method && request.path == path)
            {
                found = request.args;
            }
        }
        return found;
    }

    // The next GET of `path` answers 200 with these resources (JSON text) instead of the store's.
    void AnswerNext(const std::string& path, std::string_view resourcesJson)
    {
        const Dynamic resources = QVServer::JSON::JsonDecode(resourcesJson);
        GorsedaleBackend::ScriptedAnswer answer;
        answer.status = 200;
        answer.body = GorsedaleBackend::BackendService::Success(200, resources,
                                                                std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                    std::chrono::system_clock::now().time_since_epoch())
                                                                    .count())
                          .body;
        Backend().Script("GET", path, std::move(answer));
    }

private:
    LevelTypesDelegate m_types;
};

}
