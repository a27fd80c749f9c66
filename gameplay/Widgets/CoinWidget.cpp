/*
 * Keeps the label on the bank's balance: enabling loads it and starts the base class's roll, and
 * each money event then only moves the target. The event connection lasts from start to
 * destruction, so changes made while the widget is disabled still reach the target.
 */
#include "gameplay/Widgets/CoinWidget.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "gameplay/Bank/SimpleBank.h"
#include "platform/engine/TextFormat.h"

namespace QVGameplay
{

void CoinWidget::OnEnabled()
{
    SetMoneyText();
    StartRoll();
    m_valueInterpSpeed = std::max(m_valueInterpSpeed, 1);
}

void CoinWidget::OnDisabled()
{
    StopAllRoutines();
}

void CoinWidget::OnStart()
{
    m_moneyChanged = SimpleBank::MoneyValueChanged.Connect([this](std::int64_t money) { HandleMoneyEarned(money); });
}

void CoinWidget::OnDestroyed()
{
    m_moneyChanged.Disconnect();
}

void CoinWidget::SetMoneyText()
{
    SimpleBank* bank = SimpleBank::Instance();
    // Without a bank the counter falls back to 0.
    m_value = bank != nullptr ? bank->Money() : 0;
    m_followValue = m_value;
    WriteLabel();
}

std::string CoinWidget::CounterText(std::int64_t shown) const
{
    if (m_localised)
    {
        // The localised text is a numeric pattern; a missing text gives the plain digits.
        return Platform::TextFormat::ToString(shown, Quorvin::GetLocalisedText(std::string(MONEY_FORMAT)));
    }
    return m_prefix + std::to_string(shown) + m_suffix;
}

}
