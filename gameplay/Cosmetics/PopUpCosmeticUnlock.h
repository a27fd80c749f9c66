#pragma once

#include <functional>

#include "core/UI/PopUpBase.h"
#include "gameplay/Cosmetics/CosmeticData.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// The small pop-up that announces a cosmetic: its image and localised name, closed by its button
// or, with auto-close, after CLOSED_DELAY seconds of game time. With the award flag the item is
// unlocked and equipped when the pop-up goes; the close callback runs only on the timed path. The
// back button does not close it. Main thread only.
class PopUpCosmeticUnlock : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpCosmeticUnlock";
    static constexpr const char* CLOSE_BUTTON = "CosmeticUnlockCloseButton";
    static constexpr const char* NAME_LABEL = "CosmeticUnlockName";
    static constexpr float CLOSED_DELAY = 2.0f;  // seconds of game time

    void SetFields(Platform::Image* displayImage, Platform::TextLabel* displayName);

    void Config(CosmeticData unlockData, std::function<void()> closeCallback, bool autoClose, bool awardOnClose);
    void OnCloseButtonPressed();
    void TryAwardPrize();
    bool AllowHardBackButtonPress() const override { return false; }

    static void RegisterTemplate();

private:
    Platform::Routine DelayedClose();

    Platform::Ref<Platform::Image> m_displayImage;
    Platform::Ref<Platform::TextLabel> m_displayName;
    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    bool m_awarded = false;
    CosmeticData m_unlockData;
};

}
