#pragma once

#include <string>
#include <string_view>

#include "gameplay/Widgets/CounterWidget.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// Shows the soft-currency balance of `SimpleBank`, rolling towards each new balance. Localised, the
// number is written with the numeric pattern that the text "Generic.MoneyFormat" gives (a pattern
// such as "#,##0", never a printf format); otherwise prefix + decimal digits + suffix. Each time it
// is enabled it jumps to the balance and starts rolling; disabling stops the roll. Build it on an
// inactive object and activate it once the label is set. Main thread only.
class CoinWidget : public CounterWidget
{
public:
    static constexpr std::string_view MONEY_FORMAT = "Generic.MoneyFormat";

    void SetLocalised(bool localised) { m_localised = localised; }

    // Target and shown value = the bank's balance, then the label.
    void SetMoneyText();
    void HandleMoneyEarned(std::int64_t newAmmount) { SetValue(newAmmount, true); }
    void SetMoney() { WriteLabel(); }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnDestroyed() override;

protected:
    std::string CounterText(std::int64_t shown) const override;

private:
    bool m_localised = false;
    Platform::EventConnection m_moneyChanged;
};

}
