#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/Market/MarketManager.h"
#include "records/Products/Product.h"

namespace Platform
{
class Texture2D;
}

namespace QVMarket::Market
{

class ProductManager;

// The special offers of the last catalogue answer: downloads their images and finds the first
// offer valid at a location under its ownership, location, image, repeat, cool-down and trigger
// rules, then shows it in the special-offer pop-up. Showings are counted in the save bucket
// "BUCKET_SPECIAL_OFFER" under the offer's object id.
//
// An offer's image address is the image host's base address followed by the offer's relative
// `imageURL`; an `imageURL` that is not a plain relative path (a scheme, a leading "//", an "@" or
// a "\") is never fetched, so such an offer stays invalid. Textures are kept for the process.
// Main thread only.
class SpecialOfferManager : public std::enable_shared_from_this<SpecialOfferManager>
{
public:
    using OfferPtr = std::shared_ptr<QVServer::Requests::ProductSpecialOffer>;

    static constexpr std::string_view TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr std::string_view TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";
    static constexpr std::string_view TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr std::string_view TRIGGER_INTERSTITIALS_WATCHED = "interstitials_watched";
    static constexpr std::string_view CANCEL_KEY = "SpecialOfferManager";
    static constexpr std::string_view SETTINGS_PATH = "Configs/MarketSettings";

    // Keeps both; the product manager must outlive this manager.
    void Initialise(std::shared_ptr<ProductManager> productManager, MarketManager::DelegateHandle del);

    // Replaces the offer list and starts loading the images.
    void SetSpecialOffers(std::vector<OfferPtr> specials);
    void LoadImages();
    void LoadImage(const OfferPtr& specialOffer);
    void AddImageForID(const std::string& id, std::shared_ptr<Platform::Texture2D> texture);

    // True when a pop-up was shown.
    bool TryShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup);
    OfferPtr FindValidSpecialOfferAtLocation(std::string_view location) const;
    // Whether `TryShowSpecialOfferAtLocation` with the same arguments would show an offer now;
    // the same pop-up condition, and nothing is shown or counted.
    bool CanShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup = false) const;
    void PopupClosed() {}

    const std::vector<OfferPtr>& GetSpecialOffers() const { return m_specialOffers; }
    std::shared_ptr<Platform::Texture2D> GetTexture(std::string_view id) const;

    // The image host's base address ("/"-terminated): the override when set, else the settings
    // asset's "imageHost", else the built-in default. Only https, or http to a loopback host.
    static std::string ImageHostBaseAddress();
    // Sets (or clears, with none) the process-wide override; false, nothing changed, when refused.
    static bool SetImageHostOverride(std::optional<std::string> address);
    // The full image address of an offer's `imageURL`; none unless it is a plain relative path.
    static std::optional<std::string> ImageAddressOf(std::string_view imageURL);

private:
    bool PassesRules(const QVServer::Requests::ProductSpecialOffer& offer, std::string_view location) const;
    bool PassesTriggers(const QVServer::Requests::ProductSpecialOffer& offer) const;
    bool HasPopupDelegate() const;

    std::vector<OfferPtr> m_specialOffers;
    std::map<std::string, std::shared_ptr<Platform::Texture2D>, std::less<>> m_specialOfferTextures;
    std::weak_ptr<ProductManager> m_productManager;
    MarketManager::DelegateHandle m_delegate;
};

}
