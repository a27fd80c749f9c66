/*
 * Runs the consent manager against a loopback back end and reads the request bodies it puts there.
 * The device answer goes out after a settings update, and a later update for another id must
 * replace it as the last recorded request.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "core/GDPR/GDPRManager.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace
{

using QVGDPR::GDPR::GDPRManager;

// The answers reach the loopback back-end's consent record through the consent requests.
TEST(ConsentBackEndTest, AnswersArePutToTheBackEndConsentRecord)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    auto settings = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
    settings->gdpr->enabled = true;
    auto manager = std::make_shared<GDPRManager>();
    // The lambda holds its own shared pointer, so the settings document lives as long as the
    // manager may ask for it.
    manager->SetSettingsSource([settings] { return settings; });
    manager->Initialise({});
    // The device answer must be known before the settings event below, since the first report is
    // expected to carry it.
    ASSERT_TRUE(rig.StepUntil([&] { return manager->IsTrackingEnabled(); }));

    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.LastArgs("PUT", "gdpr/consent").IsTable(); }));
    const Dynamic device = rig.LastArgs("PUT", "gdpr/consent");
    ASSERT_NE(device["consent_list"].At(0), nullptr);
    EXPECT_EQ((*device["consent_list"].At(0))["consent_id"].AsString(), GDPRManager::DEVICE_CONSENT);
    EXPECT_EQ((*device["consent_list"].At(0))["status"].AsString(), GDPRManager::CONSENTED);
    EXPECT_EQ((*device["consent_list"].At(0))["device_time"].AsInt64(),
              GDPRManager::GetSavedTime(std::string(GDPRManager::DEVICE_CONSENT)));

    manager->UpdateConsentRecord(std::nullopt, false, 1767000000123, "gdpr_v1");
    // A device request is already recorded under this path, so waiting for any request would end
    // at once; the wait looks for the new id instead.
    ASSERT_TRUE(rig.StepUntil([&] {
        const Dynamic args = rig.LastArgs("PUT", "gdpr/consent");
        const Dynamic* element = args["consent_list"].At(0);
        return element != nullptr && (*element)["consent_id"].AsString() == "gdpr_v1";
    }));
    // With no back-end record to compare (nullopt), the local answer is sent: false becomes
    // "refused" and the time passes through unchanged.
    EXPECT_EQ(rig.LastArgs("PUT", "gdpr/consent"),
              QVServer::JSON::JsonDecode(
                  R"({"limit":1000,"sort_by":"new","consent_list":[)"
                  R"({"consent_id":"gdpr_v1","status":"refused","device_time":1767000000123}]})"));
}

}
