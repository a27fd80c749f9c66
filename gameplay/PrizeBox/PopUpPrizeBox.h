#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "gameplay/Cosmetics/CosmeticData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace QVGameplay
{

class PrizeBoxCell;
class PrizeBoxKeyCell;

// The prize box screen: nine closed chests and three keys. Each key opens one chest, which pays
// the ladder amount of its opening number or, at most once a visit, announces the top prize (the
// next cosmetic not yet owned). With the keys spent a more-keys button offers three more for a
// rewarded video, at most twice; after the second set the visit collects itself. Collecting pays
// the coins, unlocks the cosmetic won, spends the saved keys and moves the ladder on. The back
// button does not close it. Main thread only.
//
// A visit: keys phase -> (openings resolved) offer phase: more-keys shown, close button after the
// no-thanks delay -> video watched: keys phase again -> ... -> collected and closed.
class PopUpPrizeBox : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpPrizeBox";
    static constexpr const char* CELL_TEMPLATE_PATH = "Prefabs/Popups/PopUpPrizeBox/PrizeBoxCell";
    static constexpr const char* KEY_TEMPLATE_PATH = "Prefabs/Popups/PopUpPrizeBox/PrizeBoxKeyCell";
    // Chests are named CELL_NAME0 to CELL_NAME8 and keys KEY_NAME0 to KEY_NAME2, in creation order.
    static constexpr const char* CELL_NAME = "PrizeBoxCell";
    static constexpr const char* KEY_NAME = "PrizeBoxKey";
    static constexpr const char* MORE_KEYS_BUTTON = "PrizeBoxMoreKeysButton";
    static constexpr const char* CLOSE_BUTTON = "PrizeBoxCloseButton";
    static constexpr const char* BEST_UNLOCK_IMAGE = "PrizeBoxBestUnlock";
    static constexpr const char* FALLBACK_SPRITE = "PrizeBoxBestFallback";

    static constexpr std::int32_t MAX_REWARD_VIDEOS = 2;
    static constexpr std::int32_t NUMBER_OF_CELLS = 9;
    static constexpr std::int32_t NUMBER_OF_KEYS = 3;
    static constexpr float TIME_BETWEEN_WIGGLES = 2.5f;  // seconds of game time
    static constexpr std::int32_t MAX_CELLS_CAN_UNLOCK = 9;
    static constexpr float CLOSE_DELAY = 2.0f;  // seconds of game time
    static constexpr const char* ANIM_DOUBLEBUTTON_INTRO = "DoubleButton-Intro";

    // (cosmeticUnlocked, amountEarned), raised when a pop-up goes.
    static constinit inline Platform::Event<bool, std::int64_t> PopUpClosed;

    struct Fields
    {
        std::string cell = CELL_TEMPLATE_PATH;
        std::string key = KEY_TEMPLATE_PATH;
        Platform::SceneObject* cellGrid = nullptr;
        Platform::SceneObject* keyGrid = nullptr;
        Platform::SceneObject* moreKeys = nullptr;
        QVCore::UI::UIAnimator* moreKeysAnim = nullptr;
        Platform::SceneObject* closeButton = nullptr;
        Platform::Image* bestUnlock = nullptr;
        std::shared_ptr<Platform::Sprite> bestFallback;
    };
    void SetFields(const Fields& fields);

    static bool IsShowing() { return s_isShowing; }
    static void SendPopUpClosed(bool cosmeticUnlocked, std::int64_t amountEarned);

    // Prepares a visit over the nine ladder amounts; called right after the pop-up is shown.
    void Config(const std::array<std::int32_t, NUMBER_OF_CELLS>& unlocks);

    void OnMoreKeysPressed();
    // Collects the visit and closes; later calls do nothing.
    void OnClosePrizePopUpPressed();

    bool CanOpenMore() const { return m_keyIndex >= 0 && m_unlockIndex < MAX_CELLS_CAN_UNLOCK; }
    // The content of the next chest opened: TOP_PRIZE (-1) or its coins.
    std::int32_t GetNextUnlockValue();
    void AddToPrizeMoney(std::int32_t money) { m_prizeMoney += money; }
    void OpenBox();
    void OpenAnimFinished() { --m_cellsWaitingToOpenFinish; }
    bool IsScreenResolved() const { return m_cellsWaitingToOpenFinish <= 0; }
    void SetUnlockID(const std::string& unlockID) { m_clientIDOfUnlock = unlockID; }
    std::optional<CosmeticData> GetBestUnlock() const;
    float GetNoThanksDelayTime() const;
    bool AllowHardBackButtonPress() const override { return false; }

    std::int32_t PrizeMoney() const { return m_prizeMoney; }
    std::int32_t Attempts() const { return m_attempts; }
    const std::string& UnlockID() const { return m_clientIDOfUnlock; }
    const std::vector<Platform::Ref<PrizeBoxCell>>& Cells() const { return m_cells; }

    // Registers the pop-up's template and its chest and key templates.
    static void RegisterTemplate();

protected:
    void HandleDestroyed() override;

private:
    Platform::Routine WiggleLoop();
    Platform::Routine DelayedFlow(float delaySeconds);
    Platform::Routine DelayedClose(float delaySeconds);
    void OnRewardVideoWatched();
    void OnRewardVideoFailed();
    static void Show(const Platform::Ref<Platform::SceneObject>& object, bool shown);

    std::string m_cell = CELL_TEMPLATE_PATH;
    std::string m_key = KEY_TEMPLATE_PATH;
    Platform::Ref<Platform::SceneObject> m_cellGrid;
    Platform::Ref<Platform::SceneObject> m_keyGrid;
    Platform::Ref<Platform::SceneObject> m_moreKeys;
    Platform::Ref<QVCore::UI::UIAnimator> m_moreKeysAnim;
    Platform::Ref<Platform::SceneObject> m_closeButton;
    Platform::Ref<Platform::Image> m_bestUnlock;
    std::shared_ptr<Platform::Sprite> m_bestFallback;

    std::array<std::int32_t, NUMBER_OF_CELLS> m_unlocks{};
    std::vector<Platform::Ref<PrizeBoxCell>> m_cells;
    std::vector<Platform::Ref<PrizeBoxKeyCell>> m_keys;
    std::int32_t m_unlockIndex = 0;
    std::int32_t m_keyIndex = NUMBER_OF_KEYS - 1;
    std::int32_t m_numberOfRewardVideosWatched = 0;
    std::string m_clientIDOfUnlock;
    std::int32_t m_prizeMoney = 0;
    std::int32_t m_cellsWaitingToOpenFinish = 0;
    std::int32_t m_attempts = 1;
    Platform::RoutineHandle m_closeDelay;
    bool m_forceCosmeticApplied = false;
    bool m_videoPending = false;
    bool m_collected = false;

    static inline bool s_isShowing = false;
};

}
