/*
 * Keeps the balance in memory and pushes each change out to the save store, the analytics service
 * and the balance listeners. Loading must come first, since AddMoney and Purchase work from
 * m_money and the result is written back whole. Arithmetic saturates in 64 bits, while the
 * analytics amounts are cut to 32. Listeners are told last, once the new balance has been handed
 * to the store.
 */
#include "gameplay/Bank/SimpleBank.h"

#include <limits>

#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"

namespace QVGameplay
{

namespace
{

// The analytics parameters keep the low 32 bits, as the event's integer slots are 32-bit.
std::int32_t Low32(std::uint64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t Low32(std::int64_t value)
{
    // The cast to unsigned picks the other overload, so this does not call itself; 4294967301
    // becomes 5.
    return Low32(static_cast<std::uint64_t>(value));
}

// A balance held at the ends of the 64-bit range rather than wrapping round, so that no earning or
// negative cost can turn a full purse into a debt.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
    {
        // Overflow needs both operands of one sign, so the sign of b alone tells which end was
        // passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
    {
        // Here overflow needs opposite signs, so subtracting a negative b can only run past the
        // top.
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

}

void SimpleBank::Init()
{
    m_money = Quorvin::GetLong(GameplaySaveKeys::SIMPLE_BANK_MONEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(std::int64_t money, std::optional<std::string> context, std::optional<std::string> rewardType)
{
    m_money = SaturatingAdd(m_money, money);
    Save();
    if (money >= 1 && context)
    {
        SendBankAnalyticsEvent(EARNED_EVENT, Low32(money), Low32(m_money), context, rewardType);
    }
    SendMoneyValueChanged(m_money);
}

bool SimpleBank::Purchase(std::int64_t cost)
{
    if (m_money < cost)
    {
        return false;
    }
    // Given the check above, only a negative cost can overflow here, and it stops at the maximum.
    m_money = SaturatingSubtract(m_money, cost);
    // Negated in unsigned arithmetic, because negating the smallest signed value would overflow; a
    // cost of 250 is still sent as -250.
    SendBankAnalyticsEvent(PURCHASE_EVENT, Low32(std::uint64_t{0} - static_cast<std::uint64_t>(cost)), Low32(m_money),
                           std::string(), std::string());
    Save();
    SendMoneyValueChanged(m_money);
    return true;
}

void SimpleBank::OverrideMoney(std::int64_t money)
{
    m_money = money;
    SendBankAnalyticsEvent(OVERRIDE_EVENT, Low32(money), Low32(money), std::string(), std::string());
    Save();
    SendMoneyValueChanged(m_money);
}

void SimpleBank::Save() const
{
    Quorvin::SetLong(GameplaySaveKeys::SIMPLE_BANK_MONEY, m_money);
}

void SimpleBank::SendBankAnalyticsEvent(const std::string& eventType, std::int32_t money, std::int32_t total,
                                        const std::optional<std::string>& context,
                                        const std::optional<std::string>& rewardType)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    // Without an analytics service the event is dropped, and the caller still saves and notifies.
    if (analytics == nullptr)
    {
        return;
    }
    // Opened under a key and closed at once, so that it is logged now with its join id.
    auto event = std::make_shared<QVAnalytics::Analytics::GenericEvent>(eventType);
    event->SetIntParam(0, GameProgressManager::CurrentLevel());
    event->SetIntParam(1, GameProgressManager::CurrentStage());
    event->SetIntParam(2, money);
    event->SetIntParam(3, total);
    if (context && !context->empty())
    {
        event->SetStringParam(0, *context);
    }
    if (rewardType && !rewardType->empty())
    {
        event->SetStringParam(1, *rewardType);
    }
    const std::int32_t key = analytics->AddEventWithKey(event);
    analytics->CloseEventWithKey<QVAnalytics::Analytics::GenericEvent>(key);
}

}
