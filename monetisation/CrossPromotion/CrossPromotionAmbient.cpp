/*
 * Connects the ambient widget's enable, start and tap to the `CrossPromotion` player on its
 * object. An enable first asks the cross-promotion access for a location, which the three-argument
 * `Init` merely stores; the parameterless `Init` then hides the player, checks the location and
 * plays. The first enable leaves that second step to `OnStart`, while later ones do it themselves.
 */
#include "monetisation/CrossPromotion/CrossPromotionAmbient.h"

#include "core/Zazoruze.h"
#include "monetisation/CrossPromotion/CrossPromotionEvents.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/RunInBackground.h"

namespace QVCrossPromotion::CrossPromotion
{

void CrossPromotionAmbient::OnEnabled()
{
    if (QVCore::CrossPromotionAccess* access = QVCore::Zazoruze::CrossPromotion())
    {
        access->TryShowCrossPromotionAmbient(Platform::Ref<CrossPromotionAmbient>(this));
    }
    // False on the first enable, so the first play comes from `OnStart` and is not started twice.
    if (m_started)
    {
        Init();
    }
}

void CrossPromotionAmbient::OnStart()
{
    Init();
    m_started = true;
}

void CrossPromotionAmbient::Init(CrossPromotionLocation* crossPromoLocation, std::string analyticsLocation,
                                 std::vector<CrossPromotion::VisualDependency> dependencies)
{
    m_crossPromoLocation = crossPromoLocation;
    m_analyticsLocation = std::move(analyticsLocation);
    m_visualDependencies = std::move(dependencies);
}

void CrossPromotionAmbient::Init()
{
    if (!m_crossPromotion)
    {
        m_crossPromotion = GetComponent<CrossPromotion>();
    }
    CrossPromotion* player = m_crossPromotion.Get();
    if (player == nullptr)
    {
        return;
    }
    // Hidden before the checks, so a refused location leaves nothing of the previous play on show.
    player->Hide();
    Platform::Application* app = Platform::Application::Current();
    const bool online = app != nullptr && app->Service<Platform::Reachability>().IsReachable();
    CrossPromotionLocation* location = m_crossPromoLocation;
    if (!online || location == nullptr || !location->CanShow() || !location->CanShow_BootsBetween() ||
        !location->CanShow_TimeBefore())
    {
        return;
    }
    // The player takes the location whenever it has another one, not only on the first call: a
    // widget first enabled offline, or before the campaign answer, still plays once it can.
    if (player->GetAdLocation() != location)
    {
        player->SetAdLocation(location);
        player->SetVisualDependencies(std::move(m_visualDependencies));
        Platform::RunInBackground::Set(true);
        m_visualDependencies.clear();
    }
    // No callbacks, since nothing here waits for the end of a promo; the last argument asks for
    // continued play.
    player->PlayAd({}, {}, true);
}

void CrossPromotionAmbient::PressedButton()
{
    CrossPromotion* player = m_crossPromotion.Get();
    if (player == nullptr)
    {
        return;
    }
    player->PressedAdd();
    CrossPromotionEvents::Send(CLICKED_EVENT, player->GetCurrentAdAnalyticName(), m_analyticsLocation);
}

}
