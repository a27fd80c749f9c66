#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// A button that cycles the equipped cosmetic through the unlocked items of `CosmeticManager`. It
// shows the item a press would equip (or the equipped one), its name and "unlocked/total", and is
// hidden while the player owns no more than the default item. The scene wires the button's click
// to `OnCosmticButtonPressed`. Main thread only.
class CosmeticButton : public Platform::Component
{
public:
    static constexpr std::int32_t MIN_NUM_UNLOCKS = 1;

    // The designer's fields; set before the first frame. The label is optional.
    struct Fields
    {
        Platform::Image* cosmeticIcon = nullptr;
        Platform::TextLabel* cosmeticLabel = nullptr;
        Platform::TextLabel* unlockNumDisplay = nullptr;
        bool displayNextItem = true;
    };

    void SetFields(const Fields& fields);
    void OnCosmticButtonPressed();
    const std::string& ActiveCosmeticID() const { return m_activeCosmeticID; }

    void OnStart() override;

private:
    void UpdateButton();

    Platform::Ref<Platform::Image> m_cosmeticIcon;
    Platform::Ref<Platform::TextLabel> m_cosmeticLabel;
    Platform::Ref<Platform::TextLabel> m_unlockNumDisplay;
    bool m_displayNextItem = true;
    std::string m_activeCosmeticID;
};

}
