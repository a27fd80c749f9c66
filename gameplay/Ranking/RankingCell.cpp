/*
 * Fills one row from a participant and a 0-based position, skipping each label or image that is
 * absent. The same cell can be filled again and again, as each call sets text, colours and font
 * size anew.
 */
#include "gameplay/Ranking/RankingCell.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "gameplay/Ranking/RankedPlayer.h"

namespace QVGameplay
{

void RankingCell::Init(const RankedPlayer& player, std::int32_t position)
{
    Platform::TextLabel* name = m_nameText.Get();
    if (name != nullptr)
    {
        name->SetText(player.Name());
    }
    if (Platform::TextLabel* points = m_pointsText.Get())
    {
        // Two fallbacks: a key without text serves as the format, and a format that can't be
        // applied is shown as it stands. "{0}pts" with 120 points gives "120pts".
        std::string format = Quorvin::GetLocalisedText(m_pointsFormat);
        if (format.empty())
        {
            format = m_pointsFormat;
        }
        // Formatted here, with the points as the one argument, so braces in a name never matter.
        points->SetText(Quorvin::FormatComposite(format, {std::to_string(player.Points())}).value_or(format));
    }
    if (m_colorLocalPlayerDifferent)
    {
        if (Platform::Image* background = m_background.Get())
        {
            background->SetColour(player.IsLocalPlayer() ? m_playeBackgroundrColor : m_otherBackgroundColor);
        }
        if (name != nullptr)
        {
            name->SetColour(player.IsLocalPlayer() ? m_playerTextColor : m_otherTextColor);
        }
    }
    if (Platform::TextLabel* label = m_positionText.Get())
    {
        label->SetText(std::to_string(position + 1));
    }
    if (name != nullptr)
    {
        if (m_nameFontSize == 0)
        {
            // Taken once, because the next line overwrites the label's size and later calls would
            // otherwise shrink it further. With size 40 and change 3, position 4 always gives 40 -
            // 12 = 28.
            m_nameFontSize = name->FontSize();
        }
        name->SetFontSize(std::max(m_nameFontSize - position * m_fontSizeChangePerPosition, 1));
    }
    if (m_colorWinningPositions)
    {
        if (Platform::Image* icon = m_icon.Get())
        {
            const Platform::Colour colours[] = {m_firstColor, m_secondColor, m_thirdColor};
            // The range check guards the array of three; positions from 3 on get the normal
            // colour.
            icon->SetColour(position >= 0 && position < 3 ? colours[position] : m_normalColor);
        }
    }
}

}
