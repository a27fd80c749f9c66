/*
 * Builds the pop-up's template in code, fills it with one cosmetic and closes it by button or
 * timer. RegisterTemplate ties Build to the resource path, and Build creates the widgets and hands
 * them over through SetFields, which must happen before Config for the image and name to appear.
 * Both closing paths go through TryAwardPrize before Close, so the award does not depend on which
 * one ends the pop-up.
 */
#include "gameplay/Cosmetics/PopUpCosmeticUnlock.h"

#include <utility>

#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

namespace
{

void Build(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<PopUpCosmeticUnlock>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, {860.0f, 800.0f})->Owner();
    Platform::Image* image = Kit::MakeImage(panel, "CosmeticUnlockImage", {0.0f, 120.0f}, {400.0f, 400.0f});
    Platform::TextLabel* name =
        Kit::MakeLabel(panel, PopUpCosmeticUnlock::NAME_LABEL, {0.0f, -150.0f}, {760.0f, 100.0f}, "");
    popUp->SetFields(image, name);
    // The click handler looks the pop-up up through a Ref, so a click that finds it gone does
    // nothing.
    const Platform::Ref<PopUpCosmeticUnlock> target(popUp);
    Kit::MakeButton(panel, PopUpCosmeticUnlock::CLOSE_BUTTON, {0.0f, -300.0f}, {360.0f, 130.0f}, "OK", [target] {
        if (PopUpCosmeticUnlock* live = target.Get())
        {
            live->OnCloseButtonPressed();
        }
    });
}

}

void PopUpCosmeticUnlock::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

void PopUpCosmeticUnlock::SetFields(Platform::Image* displayImage, Platform::TextLabel* displayName)
{
    m_displayImage = displayImage;
    m_displayName = displayName;
}

void PopUpCosmeticUnlock::Config(CosmeticData unlockData, std::function<void()> closeCallback, bool autoClose,
                                 bool awardOnClose)
{
    m_autoAwardUnlock = awardOnClose;
    // Stored before the widgets are filled, as they read the member and the parameter is moved
    // from here on.
    m_unlockData = std::move(unlockData);
    m_closeCallback = std::move(closeCallback);
    if (Platform::Image* image = m_displayImage.Get())
    {
        image->SetSprite(m_unlockData.displayImage);
    }
    if (Platform::TextLabel* name = m_displayName.Get())
    {
        name->SetText(Quorvin::GetLocalisedText(m_unlockData.localKey));
    }
    if (autoClose)
    {
        StartRoutine(DelayedClose());
    }
}

Platform::Routine PopUpCosmeticUnlock::DelayedClose()
{
    co_await Platform::WaitSeconds{CLOSED_DELAY};
    // The button may have closed the pop-up during the wait; stopping here keeps the callback from
    // running after that.
    if (IsClosing())
    {
        co_return;
    }
    TryAwardPrize();
    // The award comes first, so the callback already sees the item unlocked. The exchange empties
    // the member before the call, so the callback cannot be run a second time from it.
    if (std::function<void()> callback = std::exchange(m_closeCallback, {}))
    {
        callback();
    }
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed()
{
    if (IsClosing())
    {
        return;
    }
    TryAwardPrize();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize()
{
    // Once per pop-up, whichever path closes it first.
    if (!m_autoAwardUnlock || m_awarded)
    {
        return;
    }
    // Set before the unlock, whose events run other code, so that a nested call finds the award
    // already made.
    m_awarded = true;
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
    {
        cosmetics->UnlockItemWithClientID(m_unlockData.clientID, true);
    }
}

}
