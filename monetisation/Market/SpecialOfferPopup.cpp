/*
 * Fills the special-offer pop-up and handles its buy button. Initialise saves the showing, sends
 * the analytics event and then sets the labels and image; OnCTAPressed starts the purchase, whose
 * result comes back through ProductPurchased. The saved counters are the ones
 * SpecialOfferManager's rules read before showing an offer again. SetTexts and SetMainImage must
 * come before Initialise, the only place that writes to those objects.
 */
#include "monetisation/Market/SpecialOfferPopup.h"

#include <utility>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/ButtonSounds.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/Market/ProductManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Texture2D.h"
#include "records/Products/ProductExtensions.h"

namespace QVMarket::UI
{

namespace
{

using Bucket = QVCore::SaveData::BucketSpecialOffer;

void SetLabel(const Platform::Ref<Platform::TextLabel>& label, std::string text)
{
    if (Platform::TextLabel* live = label.Get())
    {
        live->SetText(std::move(text));
    }
}

// Deactivates the label's whole scene object, not just its text.
void Hide(const Platform::Ref<Platform::TextLabel>& label)
{
    if (Platform::TextLabel* live = label.Get())
    {
        live->Owner().SetActive(false);
    }
}

}

// All six parameters have the same type, so a swapped pair compiles and puts texts on the wrong
// labels.
void SpecialOfferPopup::SetTexts(Platform::TextLabel* titleText, Platform::TextLabel* subtitleText,
                                 Platform::TextLabel* bodyText, Platform::TextLabel* offerText,
                                 Platform::TextLabel* offerDescriptorText, Platform::TextLabel* cbaButtonText)
{
    m_titleText = titleText;
    m_subtitleText = subtitleText;
    m_bodyText = bodyText;
    m_offerText = offerText;
    m_offerDescriptorText = offerDescriptorText;
    m_cbaButtonText = cbaButtonText;
}

// A negative cost yields an empty text, while a cost of 0 still prints as "0" with the currency.
std::string SpecialOfferPopup::PriceText(const QVServer::Requests::Product& product)
{
    const std::int32_t cost = QVServer::Requests::ProductExtensions::GetCost(product);
    if (cost < 0)
    {
        return {};
    }
    return std::to_string(cost) + " " + QVServer::Requests::ProductExtensions::GetCostCurrency(product);
}

// Not idempotent: each call with an offer counts as one more showing. A null offer returns before
// anything is saved or sent.
void SpecialOfferPopup::Initialise(std::shared_ptr<QVServer::Requests::ProductSpecialOffer> specialOffer,
                                   std::shared_ptr<Platform::Texture2D> texture)
{
    if (!specialOffer)
    {
        return;
    }
    // Must match the key that SpecialOfferManager uses when it reads these counters.
    const std::string id = specialOffer->objectID.value_or(std::string());
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
        const std::shared_ptr<QVCore::Stats::UseStatsManager> stats = core->GetUseStats();
        // Saved without an id, so it is shared by all offers and feeds the time_since_last_offer
        // trigger. The values below are kept per offer.
        core->SetLong(Bucket::LAST_OFFER_TIME, now);
        core->SetInt(Bucket::REPEAT_SHOWN_COUNT, core->GetInt(Bucket::REPEAT_SHOWN_COUNT, 0, id) + 1, id);
        core->SetLong(Bucket::REPEAT_COOLDOWN_LAST_SHOWN_TIME, now, id);
        // The boot and session totals are saved as they stand now; the cool-down rules later
        // subtract them from the totals of that moment. Without stats, 0 is saved.
        core->SetInt(Bucket::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, stats ? stats->GetNumberOfBoots() : 0, id);
        core->SetInt(Bucket::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, stats ? stats->GetNumberOfSessions() : 0, id);
    }
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(SHOWN_EVENT, PRODUCT_PARAMETER, Dynamic(specialOffer->productCode));
    }
    CreateSchema();

    // The parameter is empty after this move, so the rest of the method has to read
    // m_specialOffer.
    m_specialOffer = std::move(specialOffer);
    SetLabel(m_titleText, m_specialOffer->title);
    SetLabel(m_subtitleText, m_specialOffer->subtitle);
    SetLabel(m_bodyText, m_specialOffer->body);

    QVCore::MarketAccess* market = QVCore::Zazoruze::Market();
    if (m_specialOffer->oldProductCode.empty())
    {
        Hide(m_offerText);
        Hide(m_offerDescriptorText);
    }
    else if (auto oldProduct = market != nullptr ? market->GetProductWithCode(m_specialOffer->oldProductCode) : nullptr)
    {
        SetLabel(m_offerText, PriceText(*oldProduct));
        SetLabel(m_offerDescriptorText, m_specialOffer->previousPricingDescriptor);
    }
    if (auto product = market != nullptr ? market->GetProductWithCode(m_specialOffer->productCode) : nullptr)
    {
        // With the descriptor "Now" and a price of 100 coin, the button reads "Now 100 coin".
        SetLabel(m_cbaButtonText, m_specialOffer->currentPricingDescriptor + " " + PriceText(*product));
    }
    // Without a texture the image keeps the picture it already has.
    if (Platform::RawImage* image = m_mainImage.Get(); image != nullptr && texture)
    {
        image->SetTexture(std::move(texture));
    }
}

void SpecialOfferPopup::OnCTAPressed()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    if (std::optional<QVCore::UI::PopUpSchema> schema = GetSchema())
    {
        schema->SetCloseType(CLOSE_TYPE_PURCHASE);
    }
    // Offline, or with no current application, the press shows the info pop-up instead of buying,
    // and this pop-up stays open.
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr || !app->Service<Platform::Reachability>().IsReachable())
    {
        if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
        {
            core->ShowPopUpInfo({});
        }
        return;
    }
    QVCore::MarketAccess* market = QVCore::Zazoruze::Market();
    if (market == nullptr || !m_specialOffer)
    {
        return;
    }
    // The purchase may finish after this pop-up is gone. The callback therefore holds a Ref and
    // checks it, where a captured raw pointer could dangle.
    const Platform::Ref<SpecialOfferPopup> self(this);
    market->BuyProduct(market->GetProductWithCode(m_specialOffer->productCode),
                       [self](std::shared_ptr<QVServer::Requests::Product> product,
                              Market::ProductManager::PurchaseResult result) {
                           if (SpecialOfferPopup* live = self.Get())
                           {
                               live->ProductPurchased(std::move(product), result);
                           }
                       });
}

// After any other result m_specialOffer is kept, so the button can be pressed again.
void SpecialOfferPopup::ProductPurchased(std::shared_ptr<QVServer::Requests::Product> product,
                                         Market::ProductManager::PurchaseResult result)
{
    if (result == Market::ProductManager::PurchaseResult::SUCCESS)
    {
        Close();
    }
}

}
