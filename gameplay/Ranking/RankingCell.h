#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

class RankedPlayer;

// One row of a ranking: name, points in the localised points format, position from 1, and colours
// for the local player and the first three places. Every label and image may be absent. Main
// thread only.
class RankingCell : public Platform::Component
{
public:
    static constexpr Platform::Colour GREY{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Platform::Colour YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Platform::Colour MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};

    void SetLabels(Platform::TextLabel* name, Platform::TextLabel* points, Platform::TextLabel* position)
    {
        m_nameText = name;
        m_pointsText = points;
        m_positionText = position;
    }
    void SetImages(Platform::Image* background, Platform::Image* icon)
    {
        m_background = background;
        m_icon = icon;
    }
    // The localisation key of the points format, whose text gets the points in place of "{0}";
    // a key without text is used as the format itself.
    void SetPointsFormat(std::string key) { m_pointsFormat = std::move(key); }
    void SetFontSizeChangePerPosition(std::int32_t change) { m_fontSizeChangePerPosition = change; }
    void SetColorLocalPlayerDifferent(bool different) { m_colorLocalPlayerDifferent = different; }
    void SetColorWinningPositions(bool colour) { m_colorWinningPositions = colour; }

    // Fills the row for `player` at the 0-based `position`. The name's font size is the label's own
    // (as first seen) less `position` x the per-position change, never below 1.
    void Init(const RankedPlayer& player, std::int32_t position);

private:
    std::string m_pointsFormat = "{0}pts";
    Platform::Ref<Platform::Image> m_background;
    Platform::Ref<Platform::Image> m_icon;
    Platform::Ref<Platform::TextLabel> m_nameText;
    Platform::Ref<Platform::TextLabel> m_pointsText;
    Platform::Ref<Platform::TextLabel> m_positionText;
    std::int32_t m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    Platform::Colour m_otherBackgroundColor = Platform::Colours::BLACK;
    Platform::Colour m_playeBackgroundrColor = GREY;
    Platform::Colour m_otherTextColor = Platform::Colours::BLACK;
    Platform::Colour m_playerTextColor = GREY;
    bool m_colorWinningPositions = true;
    Platform::Colour m_firstColor = YELLOW;
    Platform::Colour m_secondColor = GREY;
    Platform::Colour m_thirdColor = MAGENTA;
    Platform::Colour m_normalColor = Platform::Colours::BLACK;
    std::int32_t m_nameFontSize = 0;  // the name label's own size, taken at the first Init
};

}
