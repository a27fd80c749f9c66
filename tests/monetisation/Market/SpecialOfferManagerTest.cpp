/*
 * Checks when a special offer may be shown, what its pop-up displays and what its buy button does.
 * SetOffers turns short JSON fragments into the manager's list; Valid asks which offer would be
 * chosen, and ShowAndClose goes through the real showing, which also writes the counts and times
 * that later checks read. Cool-downs and triggers are measured against the rig's clock and its
 * stored boot and session counts. An OfferRig keeps its record cache for life, so tests take a
 * fresh rig or a new offer id when they need different members.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "monetisation/Market/MarketTemplates.h"
#include "monetisation/Market/MarketTestRig.h"
#include "monetisation/Market/SpecialOfferLocations.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"

namespace
{

using MarketTest::MarketRig;
using QVMarket::Market::SpecialOfferManager;
using QVMarket::UI::MarketTemplates;
using QVMarket::UI::SpecialOfferPopup;
using Bucket = QVCore::SaveData::BucketSpecialOffer;

// The cool-down test writes the same 3600000 inside its JSON text, so the two have to be changed
// together.
constexpr std::int64_t HOUR_MS = 3600000;

// "kit" is kept once bought, "refill" is used up; both cost coin.
constexpr const char* CATALOGUE = R"({"hits": {
  "p_kit": {"object_id": "p_kit", "object_type": "product", "code": "kit", "name": "Kit", "consumable": false,
            "active": true, "show_in_shop": true,
            "costs": [{"value": 150, "related_object_type": "currency", "related_code": "coin"}],
            "side_effects": [{"quantity": 1, "related_object_type": "inventory_item", "related_code": "kit_item"}]},
  "p_refill": {"object_id": "p_refill", "object_type": "product", "code": "refill", "name": "Refill",
               "consumable": true, "active": true, "show_in_shop": true,
               "costs": [{"value": 40, "related_object_type": "currency", "related_code": "coin"}],
               "side_effects": [{"quantity": 1, "related_object_type": "inventory_item", "related_code": "can"}]}},
 "order": ["p_kit", "p_refill"]})";

// An offer of "kit" valid at home from the first boot, without image or cool-downs, changed by
// the JSON members given (which replace the defaults).
std::string OfferJson(const std::string& id, const std::string& members)
{
    std::string json = R"({"object_id": ")" + id + R"(", "object_type": "product_special_offer",)";
    // The search text includes the opening quotation mark, so "old_product_code" does not match
    // it: an offer that names just an old product still gets "kit" as its own product.
    if (members.find("\"product_code\"") == std::string::npos)
    {
        json += R"( "product_code": "kit",)";
    }
    if (members.find("\"triggers\"") == std::string::npos)
    {
        json += R"( "triggers": [{"condition_type": "boot_count", "value": 1}],)";
    }
    // These members are written whatever the caller gives, so the given members must not name them
    // again, or the object would hold the same key twice.
    json += R"( "title": "Trail kit", "subtitle": "Tyres and paint", "body": "For the first climb",)";
    json += R"( "current_pricing_descriptor": "Now", "previous_pricing_descriptor": "Was")";
    // The comma depends on there being something to add; with empty members the object closes
    // right after the last default.
    if (!members.empty())
    {
        json += ", " + members;
    }
    return json + "}";
}

// The market rig with the catalogue above, at boot 1 and session 1.
class OfferRig : public MarketRig
{
public:
    OfferRig()
    {
        // The catalogue has to be in place before ownership and prices are looked at, since an
        // offer names its product by code. Boot 1 then meets the default trigger of OfferJson.
        Products().GetProductsSuccess(Answer(CATALOGUE));
        SetBoots(1);
        SetSessions(1);
    }

    // Makes the offers (id, members) the manager's list.
    void SetOffers(const std::vector<std::pair<std::string, std::string>>& offers)
    {
        // One offer "o" gives {"hits": {"o": {...}}, "order": ["o"]}. The separate order array
        // carries the sequence of the list, which decides between offers that are valid at the
        // same time.
        std::string hits;
        std::string order;
        for (const auto& [id, members] : offers)
        {
            hits += (hits.empty() ? "" : ", ") + ("\"" + id + "\": " + OfferJson(id, members));
            order += (order.empty() ? "\"" : ", \"") + id + "\"";
        }
        const auto answer = Answer("{\"hits\": {" + hits + "}, \"order\": [" + order + "]}");
        std::vector<SpecialOfferManager::OfferPtr> list;
        for (int i = 0; i < answer->GetNumHits(); ++i)
        {
            list.push_back(answer->GetHitFromIndex<QVServer::Requests::ProductSpecialOffer>(i));
        }
        // Replaces the whole list, so offers from an earlier call no longer take part.
        Offers().SetSpecialOffers(list);
    }

    std::string Valid(std::string_view location = "home")
    {
        const auto offer = Offers().FindValidSpecialOfferAtLocation(location);
        // "none" means that no offer is valid and "?" that the valid one has no id, so neither may
        // be used as an offer id in a test.
        return offer ? offer->objectID.value_or("?") : "none";
    }

    // Shows the valid offer at home as the start screen asks for it, then closes it at once.
    bool ShowAndClose()
    {
        if (!Quorvin::TryToShowSpecialOfferAtLocation("home"))
        {
            return false;
        }
        if (SpecialOfferPopup* popUp = ShownPopUp())
        {
            // Destroying the pop-up at once skips its closing time. A pop-up left on screen would
            // block the next showing, and the repeated asks in the tests would measure that
            // instead.
            Platform::DestroyNow(&popUp->Owner());
        }
        return true;
    }

    static SpecialOfferPopup* ShownPopUp()
    {
        // The showing call returns just a bool, so the pop-up is found through its buy button and
        // the component above it. The result is null when no such button exists, and the pointer
        // is not valid after the pop-up is destroyed.
        Platform::SceneObject* object = Platform::SceneObject::Find(MarketTemplates::BUY_BUTTON);
        return object != nullptr ? object->GetComponentInParent<SpecialOfferPopup>(true) : nullptr;
    }

    static std::string Label(const char* name)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(name);
        Platform::TextLabel* label = object != nullptr ? object->GetComponent<Platform::TextLabel>() : nullptr;
        // The marker keeps a missing object or label apart from a label with empty text.
        return label != nullptr ? label->GetText() : "<none>";
    }

    static std::shared_ptr<Platform::Texture2D> Picture()
    {
        return std::make_shared<Platform::Texture2D>("offer", 4, 4, false);
    }
};

TEST(SpecialOfferManagerTest, RepeatCountsLimitTheShowings)
{
    struct Case
    {
        std::int32_t repeatCount;
        int showings;  // of 6 asks
    };
    // The repeat count is the number of showings after the first: 0 allows one, 1 allows two, and
    // -1 sets no limit, so all six asks succeed.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{-1, 6}})
    {
        OfferRig rig;
        rig.SetOffers({{"o", "\"repeat_count\": " + std::to_string(c.repeatCount)}});
        int shown = 0;
        for (int i = 0; i < 6; ++i)
        {
            shown += rig.ShowAndClose() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.showings) << "repeat " << c.repeatCount;
        // The stored count is kept per offer id and includes the first showing, so it equals the
        // number of showings and not the repeat count.
        EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_SHOWN_COUNT, 0, "o"), c.showings);
    }
}

TEST(SpecialOfferManagerTest, CoolDownsCountFromTheLastShowing)
{
    OfferRig rig;
    // Each offer has one kind of cool-down and no limit on repeats, so a change in the answer
    // comes down to that cool-down. When several are valid the earliest in the list wins, which is
    // why "timed" goes first.
    rig.SetOffers({{"timed", R"("repeat_count": -1, "cooldown_timer": 3600000)"},
                   {"boots", R"("repeat_count": -1, "cooldown_boots": 2)"},
                   {"sessions", R"("repeat_count": -1, "cooldown_sessions": 1)"}});
    EXPECT_TRUE(rig.ShowAndClose());  // "timed"
    EXPECT_EQ(rig.Core().GetLong(Bucket::REPEAT_COOLDOWN_LAST_SHOWN_TIME, 0, "timed"), MarketRig::START_MS);
    EXPECT_EQ(rig.Core().GetLong(Bucket::LAST_OFFER_TIME, 0), MarketRig::START_MS);
    EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, 0, "timed"), 1);
    EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, 0, "timed"), 1);
    // The boot and session cool-downs mean nothing to the time cool-down.
    rig.SetBoots(5);
    rig.SetSessions(5);
    // One millisecond short of the hour keeps "timed" out, although the boot and session counts
    // have moved on by four. "boots" and "sessions" have not been shown yet, so no cool-down holds
    // them.
    rig.m_now += HOUR_MS - 1;
    EXPECT_EQ(rig.Valid(), "boots");
    EXPECT_TRUE(rig.ShowAndClose());
    EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, 0, "boots"), 5);
    EXPECT_EQ(rig.Valid(), "sessions");
    EXPECT_TRUE(rig.ShowAndClose());
    EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, 0, "sessions"), 5);
    EXPECT_EQ(rig.Valid(), "none");
    // A cool-down ends when the elapsed time equals it: this last millisecond completes the hour.
    rig.m_now += 1;
    EXPECT_EQ(rig.Valid(), "timed");
    EXPECT_TRUE(rig.ShowAndClose());
    // Both were last shown at count 5. At 6 the session cool-down of 1 is met, but the boot
    // cool-down of 2 is not until 7; then "boots" wins over "sessions", which is still valid but
    // later in the list.
    rig.SetBoots(6);
    rig.SetSessions(6);
    EXPECT_EQ(rig.Valid(), "sessions") << "one boot of two for \"boots\"";
    rig.SetBoots(7);
    EXPECT_EQ(rig.Valid(), "boots");
}

TEST(SpecialOfferManagerTest, TriggersAreLowerBounds)
{
    struct Case
    {
        const char* triggers;
        std::int32_t boots;
        bool valid;
    };
    // A value is met when the measure is equal or higher: 3 boots pass at boot 3 and fail at boot
    // 2. An empty list does not count as met, and an empty condition type fails even with value 0
    // and a met boot count beside it. An unknown type after a met boot count does no harm.
    const std::vector<Case> cases = {
        {R"([{"condition_type": "boot_count", "value": 3}])", 2, false},
        {R"([{"condition_type": "boot_count", "value": 3}])", 3, true},
        {R"([{"condition_type": "", "value": 0}, {"condition_type": "boot_count", "value": 1}])", 5, false},
        {R"([{"condition_type": "level_complete", "value": 0}])", 5, false},
        {R"([{"condition_type": "boot_count", "value": 1}, {"condition_type": "not_a_measure", "value": 99}])", 1,
         true},
        {R"([])", 5, false},
        {R"([{"condition_type": "session_count", "value": 2}])", 5, false},
        {R"([{"condition_type": "time_since_last_offer", "value": 600000}])", 1, true},
        {R"([{"condition_type": "interstitials_watched", "value": 1}])", 1, false},
        {R"([{"condition_type": "interstitials_watched", "value": 0}])", 1, true},
    };
    // The rig is shared by all cases and stays at session 1, so the case asking for 2 sessions
    // fails even at boot 5. No offer is ever shown here, so no last showing holds back the time
    // condition.
    OfferRig rig;
    int number = 0;
    for (const Case& c : cases)
    {
        // A new id each time: the object cache keeps the first copy of a record it already holds.
        const std::string id = "o" + std::to_string(++number);
        rig.SetOffers({{id, std::string("\"triggers\": ") + c.triggers}});
        rig.SetBoots(c.boots);
        EXPECT_EQ(rig.Valid() == id, c.valid) << c.triggers << " at boot " << c.boots;
    }
}

TEST(SpecialOfferManagerTest, LocationsOwnershipAndImages)
{
    struct Case
    {
        const char* what;
        const char* members;
        const char* ownedItem;  // granted through the journal first, or empty
        bool valid;
    };
    // Ownership is read from the item a product grants: "kit_item" stands for "kit", which is kept
    // for good and blocks its offer, and "can" for "refill", which is used up and does not. An old
    // product, where given, is judged in place of the offer's own.
    const std::vector<Case> cases = {
        {"another location only", R"("locations": ["level_complete"])", "", false},
        {"no locations", R"("locations": [])", "", true},
        {"home among others", R"("locations": ["game_over", "home"])", "", true},
        {"owned product kept for good", "", "kit_item", false},
        {"owned product used up", R"("product_code": "refill")", "can", true},
        {"owned old product kept for good", R"("product_code": "refill", "old_product_code": "kit")", "kit_item",
         false},
        {"an owned old product used up decides alone", R"("old_product_code": "refill")", "can", true},
        {"a product not in the catalogue", R"("product_code": "gone")", "", true},
        {"an image still loading", R"("image_url": "kit.png")", "", false},
    };
    for (const Case& c : cases)
    {
        // A fresh rig for each case starts with an empty inventory and cache, which is what lets
        // every case use the id "o" again.
        OfferRig rig;
        if (*c.ownedItem != '\0')
        {
            rig.Journal().DoInventoryTransaction(c.ownedItem, 1);
        }
        rig.SetOffers({{"o", c.members}});
        EXPECT_EQ(rig.Valid() == "o", c.valid) << c.what;
    }

    // The old product decides alone even when the offer's own product is owned for good.
    OfferRig rig;
    // "kit_item" alone would block the offer, as in the fourth case above. Naming "refill" as the
    // old product turns the answer round, because owning a used-up product does not count against
    // it.
    rig.Journal().DoInventoryTransaction("can", 1);
    rig.Journal().DoInventoryTransaction("kit_item", 1);
    rig.SetOffers({{"o", R"("old_product_code": "refill")"}});
    EXPECT_EQ(rig.Valid(), "o");
}

TEST(SpecialOfferManagerTest, AnOfferWaitsForItsImageAndNothingShowsOffline)
{
    OfferRig rig;
    rig.SetOffers({{"pictured", R"("image_url": "offers/kit.png")"}});
    EXPECT_EQ(rig.Valid(), "none");
    // Hands over the finished picture under the offer's id, as nothing is downloaded here. That
    // alone changes the answer from "none" to the offer.
    rig.Offers().AddImageForID("pictured", OfferRig::Picture());
    EXPECT_EQ(rig.Valid(), "pictured");
    // The offer lists no locations, so it is valid at any of them and not just at home.
    EXPECT_EQ(rig.Valid(QVMarket::Market::SpecialOfferLocations::LOCATION_LEVEL_COMPLETE), "pictured");
    // The picture is still there, so the network state is the one thing that changes the answer.
    rig.SetOnline(false);
    EXPECT_EQ(rig.Valid(), "none");
    EXPECT_FALSE(Quorvin::TryToShowSpecialOfferAtLocation("home"));
}

TEST(SpecialOfferManagerTest, ImageAddressesAreRelativePathsOnTheImageHost)
{
    // The override is held by the class and not by a rig, so it lasts beyond this test unless it
    // is taken back at the end.
    ASSERT_TRUE(SpecialOfferManager::SetImageHostOverride("https://images.test.example/base"));
    struct Case
    {
        const char* imageURL;
        std::optional<std::string> address;
    };
    // The base has no slash at its end, so one is added in joining. Refused are an empty path and
    // those with a scheme, a leading slash or slashes, a user part, backslashes or a query: in
    // each of these the text could choose something other than a plain path below the base.
    const std::vector<Case> cases = {
        {"offers/kit.png", "https://images.test.example/base/offers/kit.png"},
        {"kit.png", "https://images.test.example/base/kit.png"},
        {"", std::nullopt},
        {"https://elsewhere.example/kit.png", std::nullopt},
        {"//elsewhere.example/kit.png", std::nullopt},
        {"/kit.png", std::nullopt},
        {"user@elsewhere.example/kit.png", std::nullopt},
        {"\\\\elsewhere.example\\kit.png", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"kit.png?size=2", std::nullopt},
    };
    for (const Case& c : cases)
    {
        // EXPECT lets the loop go on after a mismatch, so a failing case does not skip the reset
        // of the override below.
        EXPECT_EQ(SpecialOfferManager::ImageAddressOf(c.imageURL), c.address) << c.imageURL;
    }
    EXPECT_FALSE(SpecialOfferManager::SetImageHostOverride("http://images.test.example/"));  // not loopback
    // Passing no value takes the override back, and the next line confirms that the built-in base
    // is in force again for later tests.
    EXPECT_TRUE(SpecialOfferManager::SetImageHostOverride(std::nullopt));
    EXPECT_EQ(SpecialOfferManager::ImageHostBaseAddress(), "https://images.gorsedale-backend.example/");
}

TEST(SpecialOfferManagerTest, ThePopUpShowsTheOfferAndItsBuyButtonBuysTheProduct)
{
    OfferRig rig;
    // One coin short of the price of 150, so that the first press fails and a single added coin
    // makes the second one succeed.
    rig.BankAnswer("coin", 149);
    rig.SetOffers({{"o", R"("old_product_code": "refill", "image_url": "kit.png")"}});
    const auto picture = OfferRig::Picture();
    rig.Offers().AddImageForID("o", picture);
    EXPECT_TRUE(rig.Offers().CanShowSpecialOfferAtLocation("home"));
    ASSERT_TRUE(Quorvin::TryToShowSpecialOfferAtLocation("home"));
    SpecialOfferPopup* popUp = OfferRig::ShownPopUp();
    ASSERT_NE(popUp, nullptr);
    // This reference turns false when the pop-up is destroyed, while the plain pointer would
    // dangle. The checks after the purchase therefore use it.
    const Platform::Ref<SpecialOfferPopup> shown(popUp);
    EXPECT_EQ(OfferRig::Label(MarketTemplates::TITLE_TEXT), "Trail kit");
    EXPECT_EQ(OfferRig::Label(MarketTemplates::SUBTITLE_TEXT), "Tyres and paint");
    EXPECT_EQ(OfferRig::Label(MarketTemplates::BODY_TEXT), "For the first climb");
    // The old price comes from the catalogue entry of the old product, "refill" at 40, and not
    // from the offer itself.
    EXPECT_EQ(OfferRig::Label(MarketTemplates::OLD_PRICE_TEXT), "40 coin");
    EXPECT_EQ(OfferRig::Label(MarketTemplates::DESCRIPTOR_TEXT), "Was");
    // The price label is the button's first child and is reached by path. It joins the current
    // descriptor "Now" with the 150 coin that "kit" costs.
    EXPECT_EQ(popUp->Owner()
                  .FindChild(std::string("Panel/") + MarketTemplates::BUY_BUTTON)
                  ->Child(0)
                  ->GetComponent<Platform::TextLabel>()
                  ->GetText(),
              "Now 150 coin");
    Platform::SceneObject* image = Platform::SceneObject::Find(MarketTemplates::MAIN_IMAGE);
    ASSERT_NE(image, nullptr);
    // Compares pointers, so the image must hold the very picture handed over and not an equal one.
    EXPECT_EQ(image->GetComponent<Platform::RawImage>()->GetTexture().get(),
              static_cast<Platform::Texture*>(picture.get()));
    // Counted on showing, not on buying or closing: the pop-up is still open at this point.
    EXPECT_EQ(rig.Core().GetInt(Bucket::REPEAT_SHOWN_COUNT, 0, "o"), 1);
    const auto events = rig.Analytics().Named(SpecialOfferPopup::SHOWN_EVENT);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters["product_id"].AsString(), "kit");

    // The same pop-up condition: another pop-up on screen blocks the check unless allowed over it.
    EXPECT_FALSE(rig.Offers().CanShowSpecialOfferAtLocation("home"));

    Platform::UiDriver driver(rig.App());
    EXPECT_EQ(driver.PressByName(MarketTemplates::BUY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    EXPECT_TRUE(shown) << "149 coin cannot pay 150: the pop-up stays";
    EXPECT_FALSE(shown->IsClosing());
    EXPECT_EQ(rig.Market().GetBalanceForCurrency("coin"), 149);

    // 149 + 1 is exactly the price, which shows that a balance equal to the cost is enough.
    rig.Market().DoCurrencyTransaction("coin", 1, "found");
    EXPECT_EQ(driver.PressByName(MarketTemplates::BUY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    EXPECT_TRUE(shown->IsClosing());
    // Buying starts the closing, but the pop-up still exists for a while; these steps let it
    // finish, after which the reference is empty.
    rig.Fixture().Step(120);
    EXPECT_FALSE(shown);
    // 150 - 150 leaves 0, so the price was taken once. The purchase then shows through the
    // product's ownership, with no back-end answer needed.
    EXPECT_EQ(rig.Market().GetBalanceForCurrency("coin"), 0);
    EXPECT_TRUE(rig.Market().HasPurchasedProduct(rig.Market().GetProductWithCode("kit")));
    EXPECT_FALSE(QVCore::UI::PopUpBase::IsTherePopupActive());
}

TEST(SpecialOfferManagerTest, OfflineTheBuyButtonShowsTheInformationPopUp)
{
    OfferRig rig;
    rig.BankAnswer("coin", 500);
    rig.SetOffers({{"o", ""}});
    // Has to happen while online, since no offer is shown offline. The connection is then lost
    // with the pop-up already open.
    ASSERT_TRUE(Quorvin::TryToShowSpecialOfferAtLocation("home"));
    rig.SetOnline(false);
    Platform::UiDriver driver(rig.App());
    EXPECT_EQ(driver.PressByName(MarketTemplates::BUY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // The offer pop-up stays and the information pop-up comes on top of it, which makes two. The
    // 500 coin would cover the price, so it is the missing network that holds the purchase back.
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 2);
    EXPECT_EQ(rig.Market().GetBalanceForCurrency("coin"), 500);
}

}
