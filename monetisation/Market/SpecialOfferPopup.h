#pragma once

#include <memory>
#include <string>

#include "core/UI/PopUpBase.h"
#include "monetisation/Market/ProductManager.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextLabel.h"
#include "records/Products/Product.h"

namespace Platform
{
class Texture2D;
}

namespace QVMarket::UI
{

// The pop-up of one special offer: its texts and image, the old price with its descriptor and a
// buy button. Showing it counts the showing for the offer's repeat and cool-down rules. The buy
// button buys the offer's product with soft currency; a purchase that succeeds closes the pop-up,
// any other result leaves it open. Soft-currency products have no shop price text, so prices show
// as the product's cost and currency code ("100 coin"). Main thread only.
class SpecialOfferPopup : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/SpecialOfferPopup";
    static constexpr const char* SHOWN_EVENT = "special_offer_popup";
    static constexpr const char* PRODUCT_PARAMETER = "product_id";
    static constexpr const char* CLOSE_TYPE_PURCHASE = "Purchase";

    // Set by the template builder, in the order the scene lists them.
    void SetTexts(Platform::TextLabel* titleText, Platform::TextLabel* subtitleText, Platform::TextLabel* bodyText,
                  Platform::TextLabel* offerText, Platform::TextLabel* offerDescriptorText,
                  Platform::TextLabel* cbaButtonText);
    void SetMainImage(Platform::RawImage* mainImage) { m_mainImage = mainImage; }

    // Records the showing, reports it and fills the texts and image. `texture` may be null.
    void Initialise(std::shared_ptr<QVServer::Requests::ProductSpecialOffer> specialOffer,
                    std::shared_ptr<Platform::Texture2D> texture);
    // Bound to the buy button.
    void OnCTAPressed();
    void ProductPurchased(std::shared_ptr<QVServer::Requests::Product> product,
                          Market::ProductManager::PurchaseResult result);

    const std::shared_ptr<QVServer::Requests::ProductSpecialOffer>& GetSpecialOffer() const { return m_specialOffer; }

    // The price text of a soft-currency product: its cost, a blank and its currency code.
    static std::string PriceText(const QVServer::Requests::Product& product);

private:
    Platform::Ref<Platform::TextLabel> m_titleText;
    Platform::Ref<Platform::TextLabel> m_subtitleText;
    Platform::Ref<Platform::TextLabel> m_bodyText;
    Platform::Ref<Platform::TextLabel> m_offerText;
    Platform::Ref<Platform::TextLabel> m_offerDescriptorText;
    Platform::Ref<Platform::TextLabel> m_cbaButtonText;
    Platform::Ref<Platform::RawImage> m_mainImage;
    std::shared_ptr<QVServer::Requests::ProductSpecialOffer> m_specialOffer;
};

}
