#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// The player's local soft-currency purse: one 64-bit balance, read once when the singleton
// initialises and saved under "simple_bank_money" through the facade on every change. Each change
// raises `MoneyValueChanged` with the new balance and sends at most one bank analytics event,
// whose amount and total carry the low 32 bits of the 64-bit values. Nothing guards against
// negative amounts, but the balance is held at the ends of the 64-bit range instead of wrapping
// round. Main thread only.
class SimpleBank : public QVCore::Utils::MonoSingleton<SimpleBank>
{
public:
    static constexpr const char* EARNED_EVENT = "currency_earned";
    static constexpr const char* PURCHASE_EVENT = "purchase";
    static constexpr const char* OVERRIDE_EVENT = "override";

    // The new balance; also raised once by the initialisation, with the loaded balance.
    static constinit inline Platform::Event<std::int64_t> MoneyValueChanged;

    std::int64_t Money() const { return m_money; }

    // Adds `money` (0 and negative amounts too), saves and raises the event. "currency_earned" is
    // sent only for an amount of at least 1 with a context (an empty context counts; none does
    // not); empty texts are left out of the event.
    void AddMoney(std::int64_t money, std::optional<std::string> context = std::string("none"),
                  std::optional<std::string> rewardType = std::string("collect"));
    // Spends `cost` when the balance covers it (signed comparison): "purchase" with the negated
    // cost, save, event, true. Otherwise false and nothing else happens.
    bool Purchase(std::int64_t cost);
    bool CanAfford(std::int64_t cost) const { return m_money >= cost; }
    // Sets the balance: "override" with the balance as amount and total, save, event.
    void OverrideMoney(std::int64_t money);

    static void SendMoneyValueChanged(std::int64_t money) { MoneyValueChanged.Send(money); }

protected:
    void Init() override;

private:
    static void SendBankAnalyticsEvent(const std::string& eventType, std::int32_t money, std::int32_t total,
                                       const std::optional<std::string>& context,
                                       const std::optional<std::string>& rewardType);
    void Save() const;

    std::int64_t m_money = 0;
};

}
