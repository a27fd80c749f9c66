/*
 * Takes a list of special offers, fetches their pictures and picks the one to show at a place in
 * the game. SetSpecialOffers fills the list and requests images, whose callbacks fill the texture
 * map; later queries run PassesRules and then PassesTriggers over the list in order. Saved
 * counters are only read here and are written by SpecialOfferPopup::Initialise, so showing an
 * offer changes the answer of the next query. Call Initialise first, and own the manager through a
 * shared_ptr, since the callbacks are built on weak_from_this.
 */
#include "monetisation/Market/SpecialOfferManager.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "backend/JSON.h"
#include "backend/Queue/ServerSettings.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/PopUpBase.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/WebImage.h"
#include "core/Zazoruze.h"
#include "monetisation/Market/ProductManager.h"
#include "monetisation/Market/SpecialOfferPopup.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"

namespace QVMarket::Market
{

namespace
{

using Bucket = QVCore::SaveData::BucketSpecialOffer;
using QVServer::Requests::ProductSpecialOffer;

// Where no settings asset names one; an address of our own that resolves nowhere, so that a
// build without settings fetches nothing.
constexpr std::string_view DEFAULT_IMAGE_HOST = "https://images.gorsedale-backend.example/";

// Guards OverrideSlot. Being a function-local static, it is built on first use and so is ready
// even for a call made during static initialisation.
std::mutex& OverrideMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

// Hold OverrideMutex for as long as the returned reference is in use, including while copying the
// string out of it.
std::optional<std::string>& OverrideSlot()
{
    static std::optional<std::string> s_override;
    return s_override;
}

// Having no current application counts as offline.
bool IsOnline()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

// Key of an offer's texture and of its saved counters. SpecialOfferPopup::Initialise builds the
// key the same way, and the two must stay equal or the repeat and cool-down rules would read
// counters nobody writes.
std::string IdOf(const ProductSpecialOffer& offer)
{
    return offer.objectID.value_or(std::string());
}

// Each limit is tested by adding b to the bound of the opposite sign, a sum that cannot overflow
// itself. With a = 10 and b = -5 the result is 15; with a = 0 and b = INT64_MIN it is INT64_MAX,
// where a plain subtraction would be undefined behaviour.
std::int64_t Saturate(std::int64_t a, std::int64_t b)
{
    // a - b without overflow, for measures made of saved (outside) values.
    if (b < 0 && a > INT64_MAX + b)
    {
        return INT64_MAX;
    }
    if (b > 0 && a < INT64_MIN + b)
    {
        return INT64_MIN;
    }
    return a - b;
}

}

// The product manager is held weakly, so this call does not keep it alive. Once it is gone,
// PassesRules finds no products and skips the ownership rules.
void SpecialOfferManager::Initialise(std::shared_ptr<ProductManager> productManager, MarketManager::DelegateHandle del)
{
    m_productManager = std::move(productManager);
    m_delegate = del;
}

// Null entries are dropped here because the other loops over the list dereference each offer
// unchecked. The list must be complete before LoadImages runs, as the image callback searches it.
// Textures of earlier offers stay in the map.
void SpecialOfferManager::SetSpecialOffers(std::vector<OfferPtr> specials)
{
    m_specialOffers.clear();
    for (OfferPtr& offer : specials)
    {
        if (offer)
        {
            m_specialOffers.push_back(std::move(offer));
        }
    }
    LoadImages();
}

void SpecialOfferManager::LoadImages()
{
    for (const OfferPtr& offer : m_specialOffers)
    {
        if (!offer->imageURL.empty())
        {
            LoadImage(offer);
        }
    }
}

void SpecialOfferManager::LoadImage(const OfferPtr& specialOffer)
{
    if (!specialOffer)
    {
        return;
    }
    // A refused path ends here without a request. The offer stays in the list but fails the image
    // rule in PassesRules unless a texture is added under its id.
    const std::optional<std::string> address = ImageAddressOf(specialOffer->imageURL);
    if (!address)
    {
        return;
    }
    // Requests for one address under one cancel key call back once, so the texture that arrives
    // goes to every offer that shows the same picture.
    const std::weak_ptr<SpecialOfferManager> self = weak_from_this();
    // Copied into the callback, which matches by path against the list as it is when the picture
    // arrives. If the offers were replaced meanwhile, new ones with the same path still get the
    // texture.
    const std::string imageURL = specialOffer->imageURL;
    QVCore::Utils::WebImage::Request(
        *address,
        [self, imageURL](const QVCore::Utils::WebImage::ServerImage& image) {
            auto manager = self.lock();
            if (!manager)
            {
                return;
            }
            for (const OfferPtr& offer : manager->m_specialOffers)
            {
                if (offer->imageURL == imageURL)
                {
                    manager->AddImageForID(IdOf(*offer), image.texture);
                }
            }
        },
        {}, {}, std::string(CANCEL_KEY), -1.0f);
}

// A null texture is ignored, so it cannot erase one stored earlier under the same id; a non-null
// one replaces it.
void SpecialOfferManager::AddImageForID(const std::string& id, std::shared_ptr<Platform::Texture2D> texture)
{
    if (texture)
    {
        m_specialOfferTextures[id] = std::move(texture);
    }
}

std::shared_ptr<Platform::Texture2D> SpecialOfferManager::GetTexture(std::string_view id) const
{
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // temporary string.
    const auto it = m_specialOfferTextures.find(id);
    return it != m_specialOfferTextures.end() ? it->second : nullptr;
}

// TryShowSpecialOfferAtLocation dereferences both the delegate and its template on the strength of
// this check, so it must keep covering the two.
bool SpecialOfferManager::HasPopupDelegate() const
{
    const MarketManager::IDelegate* delegate = m_delegate.Get();
    return delegate != nullptr && delegate->GetSpecialOfferTemplate().has_value();
}

bool SpecialOfferManager::TryShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup)
{
    if (!CanShowSpecialOfferAtLocation(location, allowOverOtherPopup))
    {
        return false;
    }
    // Searches again, as the check above returns only a bool; the lines below count on an offer
    // being found.
    const OfferPtr offer = FindValidSpecialOfferAtLocation(location);
    std::shared_ptr<Platform::Texture2D> texture;
    if (!offer->imageURL.empty())
    {
        texture = GetTexture(IdOf(*offer));
    }
    // Held weakly so that the pop-up's close callback neither prolongs the manager's life nor
    // touches it after destruction.
    const std::weak_ptr<SpecialOfferManager> self = weak_from_this();
    UI::SpecialOfferPopup* popUp =
        QVCore::UI::PopUpBase::ShowPopup<UI::SpecialOfferPopup>(*m_delegate.Get()->GetSpecialOfferTemplate(), [self] {
            if (auto manager = self.lock())
            {
                manager->PopupClosed();
            }
        });
    // Leaving here counts nothing, because the showing is recorded only in the pop-up's
    // Initialise.
    if (popUp == nullptr)
    {
        return false;
    }
    popUp->Initialise(offer, std::move(texture));
    return true;
}

bool SpecialOfferManager::CanShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup) const
{
    if (QVCore::UI::PopUpBase::IsTherePopupActive() && !allowOverOtherPopup)
    {
        return false;
    }
    return HasPopupDelegate() && FindValidSpecialOfferAtLocation(location) != nullptr;
}

// List order is the priority: the first offer that passes wins, and later ones are not examined.
SpecialOfferManager::OfferPtr SpecialOfferManager::FindValidSpecialOfferAtLocation(std::string_view location) const
{
    if (!IsOnline())
    {
        return nullptr;
    }
    for (const OfferPtr& offer : m_specialOffers)
    {
        if (PassesRules(*offer, location))
        {
            return offer;
        }
    }
    return nullptr;
}

bool SpecialOfferManager::PassesRules(const ProductSpecialOffer& offer, std::string_view location) const
{
    const std::shared_ptr<ProductManager> products = m_productManager.lock();
    QVCore::MarketAccess* market = QVCore::Zazoruze::Market();
    const auto owns = [market](const ProductManager::ProductPtr& product) {
        return market != nullptr && market->HasPurchasedProduct(product);
    };
    // Ownership: an owned old product decides alone; else the offer's own product.
    const ProductManager::ProductPtr oldProduct =
        products && !offer.oldProductCode.empty() ? products->GetProductWithCode(offer.oldProductCode) : nullptr;
    // Three cases: an owned old product that is not consumable rejects the offer; an owned
    // consumable one lets it through without looking at the offer's own product; otherwise an
    // owned, non-consumable own product rejects it. A code that finds no product rejects nothing,
    // and without market access nothing counts as owned.
    if (oldProduct && owns(oldProduct))
    {
        if (!oldProduct->consumable)
        {
            return false;
        }
    }
    else if (const ProductManager::ProductPtr product =
                 products && !offer.productCode.empty() ? products->GetProductWithCode(offer.productCode) : nullptr)
    {
        if (owns(product) && !product->consumable)
        {
            return false;
        }
    }

    // An empty location list means the offer may show anywhere.
    if (!offer.locations.empty() &&
        std::find(offer.locations.begin(), offer.locations.end(), location) == offer.locations.end())
    {
        return false;
    }
    const std::string id = IdOf(offer);
    // An offer with a picture waits until its texture has arrived, so it can turn valid some time
    // after SetSpecialOffers. One without a picture path skips this rule.
    if (!offer.imageURL.empty() && !GetTexture(id))
    {
        return false;
    }

    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::int32_t shown = core != nullptr ? core->GetInt(Bucket::REPEAT_SHOWN_COUNT, 0, id) : 0;
    // The count is of repeats after the first showing: with repeatCount 2, shown values 0, 1 and 2
    // pass, which allows three showings. A value of -1 means no limit.
    if (offer.repeatCount != -1 && shown > offer.repeatCount)
    {
        return false;
    }
    // Cool-downs start with the first showing, so an offer not yet shown skips them. After that
    // the time, boot and session distances must all be reached.
    if (shown != 0 && core != nullptr)
    {
        const std::shared_ptr<QVCore::Stats::UseStatsManager> stats = core->GetUseStats();
        const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
        if (Saturate(now, core->GetLong(Bucket::REPEAT_COOLDOWN_LAST_SHOWN_TIME, 0, id)) < offer.cooldownTimer)
        {
            return false;
        }
        const std::int64_t boots = stats ? stats->GetNumberOfBoots() : 0;
        const std::int64_t sessions = stats ? stats->GetNumberOfSessions() : 0;
        // With 12 boots saved at the last showing and cooldownBoots 3, boot 14 gives 2 and is
        // rejected, while boot 15 gives 3 and passes. Sessions work the same way.
        if (boots - core->GetInt(Bucket::REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, 0, id) < offer.cooldownBoots)
        {
            return false;
        }
        if (sessions - core->GetInt(Bucket::REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, 0, id) < offer.cooldownSessions)
        {
            return false;
        }
    }
    return PassesTriggers(offer);
}

// All recognised triggers must hold. An offer without triggers is never valid.
bool SpecialOfferManager::PassesTriggers(const ProductSpecialOffer& offer) const
{
    if (offer.triggers.empty())
    {
        return false;
    }
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::shared_ptr<QVCore::Stats::UseStatsManager> stats = core != nullptr ? core->GetUseStats() : nullptr;
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    bool first = true;
    for (const auto& trigger : offer.triggers)
    {
        // Reads and clears the flag in one step, so the continue further down cannot leave it set
        // for the next trigger.
        const bool isFirst = std::exchange(first, false);
        // A null trigger gets an empty type, which matches no branch and leaves measure unset.
        // That is why trigger->value can be read below without a null check.
        const std::string_view type = trigger ? std::string_view(trigger->conditionType) : std::string_view();
        std::optional<std::int64_t> measure;
        if (type == TRIGGER_TYPE_BOOT_COUNT)
        {
            measure = stats ? stats->GetNumberOfBoots() : 0;
        }
        else if (type == TRIGGER_TYPE_SESSION_COUNT)
        {
            measure = stats ? stats->GetNumberOfSessions() : 0;
        }
        else if (type == TRIGGER_TYPE_TIME_SINCE_INSTALL)
        {
            measure = stats ? stats->GetTimeSinceInstallTime() : 0;
        }
        else if (type == TRIGGER_TYPE_TIME_SINCE_LAST_OFFER)
        {
            // Read without an offer id, so it is the last showing of any offer. If none was shown,
            // the saved time defaults to 0 and the measure is the whole epoch time.
            measure = Saturate(now, core != nullptr ? core->GetLong(Bucket::LAST_OFFER_TIME, 0) : 0);
        }
        else if (type == TRIGGER_TYPE_TIME_SINCE_SESSION_START)
        {
            measure = stats ? stats->GetTimeSinceSessionStartTime() : 0;
        }
        else if (type == TRIGGER_INTERSTITIALS_WATCHED)
        {
            measure = stats ? stats->GetInterstitialsWatched() : 0;
        }
        if (!measure)
        {
            // An unknown first trigger rejects the offer; a later one is passed over.
            if (isFirst)
            {
                return false;
            }
            continue;
        }
        // The threshold is inclusive: a boot_count trigger with value 3 passes from 3 boots on.
        if (*measure < trigger->value)
        {
            return false;
        }
    }
    return true;
}

std::string SpecialOfferManager::ImageHostBaseAddress()
{
    {
        // The inner scope copies the override under the lock and releases it before the slower
        // asset load below.
        const std::lock_guard<std::mutex> lock(OverrideMutex());
        if (OverrideSlot())
        {
            return *OverrideSlot();
        }
    }
    if (const std::optional<std::string> text = Platform::Resources::LoadText(std::string(SETTINGS_PATH)))
    {
        // Nothing is cached: without an override, the asset is loaded and decoded on each call,
        // thus once per image request. A host that NormaliseAddress refuses falls through to the
        // default.
        const Dynamic document = QVServer::JSON::JsonDecode(*text);
        if (std::optional<std::string> host =
                QVServer::Server::ServerSettings::NormaliseAddress(document["imageHost"].AsString()))
        {
            return *host;
        }
    }
    return std::string(DEFAULT_IMAGE_HOST);
}

// The address is checked before the lock is taken, so a refused one leaves the earlier override in
// place. Textures already loaded are not fetched again from the new host.
bool SpecialOfferManager::SetImageHostOverride(std::optional<std::string> address)
{
    std::optional<std::string> normalised;
    if (address)
    {
        normalised = QVServer::Server::ServerSettings::NormaliseAddress(*address);
        if (!normalised)
        {
            return false;
        }
    }
    const std::lock_guard<std::mutex> lock(OverrideMutex());
    OverrideSlot() = std::move(normalised);
    return true;
}

std::optional<std::string> SpecialOfferManager::ImageAddressOf(std::string_view imageURL)
{
    // The offer names a path on our image host only: anything that could name another host (a
    // scheme, "//", credentials) or be read as one by a lenient parser ("\") is refused.
    if (imageURL.empty() || imageURL.front() == '/' || imageURL.find(':') != std::string_view::npos ||
        imageURL.find('@') != std::string_view::npos || imageURL.find('\\') != std::string_view::npos ||
        imageURL.find_first_of(" \t\r\n?#") != std::string_view::npos)
    {
        return std::nullopt;
    }
    // Joined without a separator because the base already ends in "/", so "offers/a.png" is
    // appended as it stands.
    return ImageHostBaseAddress() + std::string(imageURL);
}

}
