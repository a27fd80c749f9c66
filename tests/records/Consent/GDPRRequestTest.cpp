/*
 * Follows consent answers from their JSON form to the back end and back. The first test stays in
 * memory and fixes which keys an element uploads; the other two start an EconomyRig, let a request
 * go out through its client, and step the rig until the back end has answered. An answer can enter
 * through GDPRServer::UpdateGDPRAgreed or through GDPR::Update with a filled option list, and both
 * end in the same consent_list argument.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/Consent/GDPR.h"
#include "records/Consent/GDPRConsentRecord.h"
#include "records/Consent/GDPRServer.h"
#include "records/QueuedRequest.h"

namespace
{

using QVServer::Requests::GDPR;
using QVServer::Requests::GDPRConsentRecord;
using QVServer::Requests::GDPRServer;
using RecordsTest::FlagsOf;
using RecordsTest::Queued;
using RecordsTest::RequestFlags;

// Too large for 32 bits, so a device time narrowed on the way fails the comparisons. The JSON
// texts below spell the number out and must change with it: ANSWER_TIME - 5 appears there as
// 1767000000118.
constexpr std::int64_t ANSWER_TIME = 1767000000123;

TEST(GDPRRequestTest, ElementsUploadExactlyTheirThreeKeys)
{
    // The record-level keys carry values here, so the empty upload table checked further down
    // shows that they are held back, not merely unset.
    const Dynamic table = QVServer::JSON::JsonDecode(
        R"({"object_id": "g", "object_type": "gdpr_consent_record", "updated_on": 4, "consents": [)"
        R"({"consent_id": "3", "status": "admin_revoked", "device_time": 1767000000123}]})");
    auto record = std::make_shared<GDPRConsentRecord>();
    record->ParseResponse(std::make_shared<const Dynamic::Table>(*table.AsTable()), true);
    ASSERT_EQ(record->consents.size(), 1u);
    EXPECT_EQ(record->consents[0]->status, "admin_revoked");
    EXPECT_EQ(record->consents[0]->deviceTime, ANSWER_TIME);
    EXPECT_EQ(Dynamic(record->consents[0]->GenerateHashTable(true)),
              QVServer::JSON::JsonDecode(R"({"consent_id":"3","status":"admin_revoked","device_time":1767000000123})"));
    // The record itself has no uploadable key.
    EXPECT_TRUE(record->GenerateHashTable(true).Empty());

    GDPR::GDPROptions options;
    auto element = std::make_shared<GDPRConsentRecord::Element>();
    element->consentID = "4";
    element->status = "refused";
    element->deviceTime = ANSWER_TIME - 5;
    // One element built by hand and one that came from parsing have to upload alike, in list
    // order.
    options.m_consentList = {element, record->consents[0]};
    Dynamic::Table args;
    options.UpdateArgs(args);
    EXPECT_EQ(Dynamic(args), QVServer::JSON::JsonDecode(
                                 R"({"limit":1000,"sort_by":"new","consent_list":[)"
                                 R"({"consent_id":"4","status":"refused","device_time":1767000000118},)"
                                 R"({"consent_id":"3","status":"admin_revoked","device_time":1767000000123}]})"));
}

TEST(GDPRRequestTest, ConsentAnswerIsPutToGdprConsentInTheSharedGroup)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    GDPRServer server;
    server.UpdateGDPRAgreed("3", true, ANSWER_TIME);

    // Looked up before the rig is stepped, while the request is still waiting in the client's
    // queue.
    const auto item = Queued(rig.Client(), "gdpr", "consent");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "PUT");
    EXPECT_FALSE(item->request->uriObject);
    // Flags not named keep their defaults, so one switched on by mistake fails the comparison as
    // well.
    EXPECT_EQ(FlagsOf(*item->request), (RequestFlags{.retryRequestFromDisk = true, .ignoreFrozenRequestsFlag = true}));
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_EQ(item->callbacks[0].group, std::optional<std::string>(""));
    EXPECT_FALSE(item->callbacks[0].cache);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.LastArgs("PUT", "gdpr/consent").IsTable(); }));
    EXPECT_EQ(rig.LastArgs("PUT", "gdpr/consent"),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","consent_list":[)"
                                         R"({"consent_id":"3","status":"consented","device_time":1767000000123}]})"));

    // A refusal of the same version replaces the answer the back end holds; the record it answers
    // with parses into the consent record.
    GDPR::GDPROptions options;
    auto refusal = std::make_shared<GDPRConsentRecord::Element>();
    refusal->consentID = "3";
    refusal->status = "refused";
    refusal->deviceTime = ANSWER_TIME + 1;
    options.m_consentList = {refusal};
    BackendTest::Outcome outcome;
    GDPR::Update(options, outcome.OnError(), outcome.OnFinished(), {});
    // Stops on an error too, so a failed update shows up in the next check instead of running out
    // the wait.
    ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }));
    ASSERT_EQ(outcome.finished.size(), 1u);
    ASSERT_TRUE(outcome.finished[0]);
    ASSERT_EQ(outcome.finished[0]->GetNumHits(), 1);
    const auto record = outcome.finished[0]->GetHitFromIndex<GDPRConsentRecord>(0);
    ASSERT_TRUE(record);
    // Still a single entry: the refusal took the place of the earlier answer for version 3 and was
    // not added beside it.
    ASSERT_EQ(record->consents.size(), 1u);
    EXPECT_EQ(record->consents[0]->consentID, "3");
    EXPECT_EQ(record->consents[0]->status, "refused");
    EXPECT_EQ(record->consents[0]->deviceTime, ANSWER_TIME + 1);
}

TEST(GDPRRequestTest, BackEndRefusesAnswersWithoutAKnownStatus)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    GDPR::GDPROptions options;
    auto element = std::make_shared<GDPRConsentRecord::Element>();
    element->consentID = "3";
    element->status = "maybe";
    element->deviceTime = ANSWER_TIME;
    options.m_consentList = {element};
    BackendTest::Outcome outcome;
    GDPR::Update(options, outcome.OnError(), outcome.OnFinished(), {});
    ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }));
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.Code(), 400);
    // The store keys the record by player id behind a fixed prefix; finding nothing shows that the
    // refused answer left no partial record.
    EXPECT_FALSE(rig.Backend().Store()->FindObject("gdpr", rig.Client().GetAuthDetails().authPlayerId,
                                                   "gdpr_consent_" + rig.Client().GetAuthDetails().authPlayerId));
}

}
