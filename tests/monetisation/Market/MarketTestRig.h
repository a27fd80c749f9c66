/*
 * Builds a working market inside one object, so that a test can feed it answers and then read back
 * what it did. The constructor starts the application, then sets up save data, the UI and
 * statistics, joins them into the core, and puts the market on top last. Data then enters through
 * Answer, which turns JSON text into records for the manager under test, and the accessors lead to
 * the managers that hold the outcome. Time, network state and the boot and session counts are
 * shared state that the test moves by hand.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/FrameworkTemplates.h"
#include "core/Zazoruze.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/Market/BankManager.h"
#include "monetisation/Market/InventoryItemManager.h"
#include "monetisation/Market/MarketInterface.h"
#include "monetisation/Market/MarketManager.h"
#include "monetisation/Market/MarketTemplates.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "monetisation/Market/ProductManager.h"
#include "monetisation/Market/SpecialOfferManager.h"
#include "monetisation/Market/SpecialOfferPopup.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "support/TestApp.h"

namespace MarketTest
{

// The market on a fresh application without a back-end client: its requests go nowhere, and the
// test hands its managers the answers the back-end would give, parsed as the client parses them.
// The hub holds save data, use statistics, the framework canvas (with the pop-up templates),
// analytics that only record, and the market with a scene delegate. The epoch clock is the test's.
class MarketRig
{
public:
    static constexpr std::int64_t START_MS = 1767000000000;
    using Handler = std::shared_ptr<QVServer::Server::ResponseObjectHandler>;

    MarketRig() : m_fixture(Config())
    {
        // Registration comes first: the record types have to be known before an answer is parsed,
        // and the templates before a pop-up is made from its path.
        QVServer::Server::RegisterFrameworkServerObjects();
        QVCore::UI::FrameworkTemplates::Register();
        QVMarket::UI::MarketTemplates::Register();
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* interfaces = Platform::SceneObject::Create("Interfaces");
        auto* ui = interfaces->AddComponent<QVCore::Interface::CoreUIInterface>();
        // The component gets its canvas and the path of the information pop-up before CoreUI is
        // initialised with it, so both are in place by then.
        ui->SetCanvas(canvas);
        ui->SetInfoPopUp(QVCore::UI::FrameworkTemplates::INFO_POPUP_PATH);
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        m_useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
        // The braces fill the argument by position, so a field added or moved in that type shifts
        // these values. The empty and null places are services the rig goes without.
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, m_useStats, {}, nullptr, m_coreUI, nullptr, nullptr, {}, nullptr});
        // Created ahead of the market, so the recorder is already in place for anything reported
        // while the market starts.
        m_analytics = std::make_unique<GameplayTest::AnalyticsRecorder>();
        m_interface = interfaces->AddComponent<QVMarket::Interface::MarketInterface>();
        m_interface->SetSpecialOfferTemplate(std::string(QVMarket::UI::SpecialOfferPopup::TEMPLATE_PATH));
        m_market = std::make_shared<QVMarket::Market::MarketManager>();
        QVCore::Zazoruze::InitialiseMarketZazoruze(m_market);
        m_market->Initialise(m_interface.Get());
    }

    Platform::ApplicationConfig Config()
    {
        Platform::ApplicationConfig config;
        // The clock holds this and not a copy of the time, so a change to m_now shows at the next
        // reading. It also ties the application to the rig's address: a rig has to stay where it
        // was built.
        config.epochMillisecondsClock = [this] { return m_now; };
        return config;
    }

    // A response as the client builds it from the resources of an answer (JSON text); its records
    // go into the rig's object cache.
    Handler Answer(std::string_view resourcesJson)
    {
        const Dynamic resources = QVServer::JSON::JsonDecode(resourcesJson);
        // Text that does not decode to a table fails the test without ending it; the handler is
        // then built from an empty table, so the caller still gets an object and not null.
        EXPECT_TRUE(resources.IsTable()) << resourcesJson;
        return std::make_shared<QVServer::Server::ResponseObjectHandler>(resources.IsTable() ? *resources.AsTable()
                                                                                             : Dynamic::Table(),
                                                                         &m_cache);
    }

    // A network answer of the bank with one balance of `currency`.
    void BankAnswer(const std::string& currency, std::int32_t balance)
    {
        // BankAnswer("coin", 149) gives the bank record the balances {"coin": 149}. The currency
        // is pasted in unescaped, so it must not contain quotation marks or backslashes.
        Market().GetBankManager()->GetBankSuccess(
            Answer(R"({"hits": {"bank": {"object_id": "bank", "object_type": "bank", "balances": {")" + currency +
                   "\": " + std::to_string(balance) + R"(}}}, "order": ["bank"]})"));
    }

    void SetOnline(bool online)
    {
        m_fixture->Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi
                                                                : Platform::NetworkType::None);
    }
    // Writes the stored count itself, so a test can jump from boot 1 to boot 5 without restarting
    // the application.
    void SetBoots(std::int32_t boots) { Core().SetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, boots); }
    void SetSessions(std::int32_t sessions)
    {
        Core().SetInt(QVCore::SaveData::BucketUseStats::SESSION_COUNT, sessions);
    }

    QVCore::CoreAccess& Core() { return *QVCore::Zazoruze::Core(); }
    QVMarket::Market::MarketManager& Market() { return *m_market; }
    QVMarket::Market::MutationHistoryManager& Journal() { return *m_market->GetMutationHistoryManager(); }
    QVMarket::Market::ProductManager& Products() { return *m_market->GetProductManager(); }
    QVMarket::Market::InventoryItemManager& Inventory() { return *m_market->GetInventoryItemManager(); }
    QVMarket::Market::SpecialOfferManager& Offers() { return *m_market->GetSpecialOfferManager(); }
    GameplayTest::AnalyticsRecorder& Analytics() { return *m_analytics; }
    Platform::Application& App() { return m_fixture.App(); }
    TestSupport::TestApp& Fixture() { return m_fixture; }

    // Has to stay above m_fixture: members are built in declaration order, and the application
    // receives a clock that reads this value.
    std::int64_t m_now = START_MS;

private:
    // First of the private members and so the last of them to be destroyed: the managers below are
    // released while the application still exists.
    TestSupport::TestApp m_fixture;
    QVServer::Server::ServerCache m_cache;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    std::shared_ptr<QVCore::Stats::UseStatsManager> m_useStats;
    std::unique_ptr<GameplayTest::AnalyticsRecorder> m_analytics;
    // The component belongs to the "Interfaces" scene object; this reference does not keep it
    // alive.
    Platform::Ref<QVMarket::Interface::MarketInterface> m_interface;
    std::shared_ptr<QVMarket::Market::MarketManager> m_market;
};

}
