#pragma once

namespace QVMarket::UI
{

// The special-offer pop-up's template, registered by resource path
// (`SpecialOfferPopup::TEMPLATE_PATH`). Objects are named so that scripts and tests can find and
// press them: the buy button "SpecialOfferBuyButton" and the close control
// "SpecialOfferCloseButton"; the labels "SpecialOfferTitle", "SpecialOfferSubtitle",
// "SpecialOfferBody", "SpecialOfferOldPrice", "SpecialOfferDescriptor" and the main image
// "SpecialOfferImage".
class MarketTemplates
{
public:
    static constexpr const char* BUY_BUTTON = "SpecialOfferBuyButton";
    static constexpr const char* CLOSE_BUTTON = "SpecialOfferCloseButton";
    static constexpr const char* TITLE_TEXT = "SpecialOfferTitle";
    static constexpr const char* SUBTITLE_TEXT = "SpecialOfferSubtitle";
    static constexpr const char* BODY_TEXT = "SpecialOfferBody";
    static constexpr const char* OLD_PRICE_TEXT = "SpecialOfferOldPrice";
    static constexpr const char* DESCRIPTOR_TEXT = "SpecialOfferDescriptor";
    static constexpr const char* MAIN_IMAGE = "SpecialOfferImage";

    MarketTemplates() = delete;

    // Registers the template with the current application, which must exist. Main thread only.
    static void Register();
};

}
