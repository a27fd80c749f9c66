/*
 * Checks the rules of the service hub: it belongs to the current application, each slot is filled
 * by its first registration and then stays as it is, and a manager is reached only while somebody
 * else keeps it alive. A table pairs each slot's registration with its getter, so the same loops
 * cover them all. The later tests use the core slot with real save-data managers, told apart by
 * their boot counts.
 */
#include "core/Zazoruze.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Zazoruze;

// The getter returns an untyped pointer because the access objects have unrelated types. The tests
// need only null or not null, and whether the address has changed.
struct SlotCase
{
    const char* name;
    std::function<void()> registerEmpty;
    std::function<const void*()> slot;
};

// Every slot with a registration that hands it no managers, as a service missing from the build
// would.
std::vector<SlotCase> SlotCases()
{
    return {
        {"Ads", [] { Zazoruze::InitialiseAdsZazoruze({}); }, [] { return static_cast<const void*>(Zazoruze::Ads()); }},
        {"Analytics", [] { Zazoruze::InitialiseAnalyticsZazoruze(nullptr, nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Analytics()); }},
        {"Audio", [] { Zazoruze::InitialiseAudioZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Audio()); }},
        {"Core",
         [] {
             Zazoruze::InitialiseCoreZazoruze({nullptr, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
         },
         [] { return static_cast<const void*>(Zazoruze::Core()); }},
        {"CrossPromotion", [] { Zazoruze::InitialiseCrossPromotionZazoruze(nullptr, nullptr); },
         [] { return static_cast<const void*>(Zazoruze::CrossPromotion()); }},
        {"GDPR", [] { Zazoruze::InitialiseGDPRZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::GDPR()); }},
        {"GameCore", [] { Zazoruze::InitialiseGameCoreZazoruze(nullptr, {}); },
         [] { return static_cast<const void*>(Zazoruze::GameCore()); }},
        {"GameSettings", [] { Zazoruze::InitialiseGameSettingsZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::GameSettings()); }},
        {"Haptics", [] { Zazoruze::InitialiseHapticsZazoruze({}); },
         [] { return static_cast<const void*>(Zazoruze::Haptics()); }},
        {"Localisation", [] { Zazoruze::InitialiseLocalisationZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Localisation()); }},
        {"Market", [] { Zazoruze::InitialiseMarketZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Market()); }},
        {"Rating", [] { Zazoruze::InitialiseRatingZazoruze(nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Rating()); }},
        {"Server", [] { Zazoruze::InitialiseServerZazoruze(nullptr, nullptr, nullptr); },
         [] { return static_cast<const void*>(Zazoruze::Server()); }},
    };
}

// Fills the core slot with a save-data manager and nothing else. The hub does not keep the manager
// alive, so a caller that wants to reach it later must hold on to its own pointer.
void RegisterCore(std::shared_ptr<QVCore::SaveData::SaveDataManager> saveData)
{
    Zazoruze::InitialiseCoreZazoruze(
        {std::move(saveData), nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
}

// The boot count serves as a label: reading it through the hub tells which manager answered.
std::shared_ptr<QVCore::SaveData::SaveDataManager> ManagerHolding(std::int32_t bootCount)
{
    auto manager = std::make_shared<QVCore::SaveData::SaveDataManager>();
    manager->Initialise(nullptr);
    manager->SetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, {}, bootCount);
    return manager;
}

TEST(ZazoruzeTest, EachSlotIsFilledOnceByItsFirstRegistration)
{
    CoreTest::TestApp app;
    for (const SlotCase& slot : SlotCases())
    {
        SCOPED_TRACE(slot.name);
        // All slots share one application here, so this also shows that the registrations of
        // earlier rows did not fill this slot.
        EXPECT_EQ(slot.slot(), nullptr) << "a slot is empty before its registration";
        slot.registerEmpty();
        const void* first = slot.slot();
        // Without this check, a slot that is never filled would pass the comparison below, null
        // being equal to null.
        ASSERT_NE(first, nullptr);
        slot.registerEmpty();
        EXPECT_EQ(slot.slot(), first) << "a later registration must leave the first access object in place";
    }
}

TEST(ZazoruzeTest, RegisteringOneSlotLeavesTheOthersEmpty)
{
    const std::vector<SlotCase> slots = SlotCases();
    for (const SlotCase& registered : slots)
    {
        // A new application for each row gives an empty hub again, as a filled slot cannot be
        // cleared. The table itself can be shared, since its functions look up the hub when they
        // are called.
        CoreTest::TestApp fresh;
        registered.registerEmpty();
        for (const SlotCase& other : slots)
        {
            SCOPED_TRACE(std::string(registered.name) + " registered, looking at " + other.name);
            // Both sides are true for the registered slot and false for the others, so one line
            // checks that the right slot is filled and that no other is.
            EXPECT_EQ(other.slot() != nullptr, std::string(other.name) == registered.name);
        }
    }
}

TEST(ZazoruzeTest, TheFirstRegisteredManagerIsTheOneReached)
{
    CoreTest::TestApp app;
    auto first = ManagerHolding(3);
    auto second = ManagerHolding(5);
    RegisterCore(first);
    RegisterCore(second);
    // The answer is 3 and not 5: the second registration is ignored, although its manager is alive
    // too.
    EXPECT_EQ(Zazoruze::Core()->GetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, 0), 3);
}

TEST(ZazoruzeTest, AManagerThatHasGoneCountsAsAbsentAndIsNotReplaced)
{
    CoreTest::TestApp app;
    auto first = ManagerHolding(3);
    RegisterCore(first);
    // Drops the last owner. The access object remains in its slot but finds no manager, so the
    // read returns the default of 9 and not the 3 stored before.
    first.reset();
    EXPECT_EQ(Zazoruze::Core()->GetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, 9), 9);

    auto second = ManagerHolding(5);
    RegisterCore(second);
    EXPECT_EQ(Zazoruze::Core()->GetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, 9), 9)
        << "the hub never replaces a filled slot, even when its manager has gone";
}

TEST(ZazoruzeTest, EveryApplicationStartsWithAnEmptyHub)
{
    {
        CoreTest::TestApp app;
        // The manager is a temporary and is gone after this statement. The slot still counts as
        // filled, which is all this test needs.
        RegisterCore(ManagerHolding(3));
        ASSERT_NE(Zazoruze::Core(), nullptr);
    }
    CoreTest::TestApp next;
    EXPECT_EQ(Zazoruze::Core(), nullptr);
}

TEST(ZazoruzeTest, WithoutAnApplicationGettersAreNullAndRegistrationsDoNothing)
{
    // The hub is found through the current application, so this premise has to hold for the null
    // results below to mean anything.
    ASSERT_EQ(Platform::Application::Current(), nullptr);
    EXPECT_EQ(Zazoruze::Instance(), nullptr);
    for (const SlotCase& slot : SlotCases())
    {
        SCOPED_TRACE(slot.name);
        // Has to return quietly: with no application there is no hub to write to, and the getter
        // still gives null afterwards.
        slot.registerEmpty();
        EXPECT_EQ(slot.slot(), nullptr);
    }
}

}
