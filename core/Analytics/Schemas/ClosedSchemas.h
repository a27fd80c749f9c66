/*
 * Declares the events that are complete once built and are logged as soon as the manager gets
 * them. The classes add no data members of their own: arguments end up in the table of BaseSchema,
 * and a class only decides the event name and which keys are filled. Enumerators are turned into
 * texts by the constructors, so their numbers do not reach the table. The helper at the end takes
 * any BaseSchema, which lets open events use it too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Analytics/Schemas/BaseSchema.h"

namespace QVAnalytics::Analytics
{

// The closed events of the framework and the game, each with its event type and keys. "if set":
// a text stored only when present and non-empty.

class PlayerInstallSchema : public ClosedSchema
{
public:
    PlayerInstallSchema();
};

class SessionSchema : public ClosedSchema
{
public:
    // The constructor compares with STARTED only, so any other value is reported as "ENDED".
    enum class State : std::int32_t
    {
        STARTED = 0,
        ENDED = 1,
    };
    explicit SessionSchema(State state);
};

// The device block of a newly created player.
class PlayerCreatedSchema : public ClosedSchema
{
public:
    // Compared with the diagonal worked out from the screen's pixels and dpi; only a larger one is
    // reported as "TABLET".
    static constexpr float TABLET_DIAGONAL_INCHES = 6.75f;
    PlayerCreatedSchema(const std::optional<std::string>& countryCode, const std::vector<std::string>& segmentIDs);
};

class GameLoadedSchema : public ClosedSchema
{
public:
    GameLoadedSchema(float gameSettingsDuration, std::int32_t gameBootCount);
};

class GameLevelProgressSchema : public ClosedSchema
{
public:
    enum class ProgressState : std::int32_t
    {
        START = 0,
        COMPLETE = 1,
        FAIL = 2,
    };
    GameLevelProgressSchema(std::int32_t level, std::int32_t stage, ProgressState progressState);
};

class GameItemSchema : public ClosedSchema
{
public:
    GameItemSchema(const std::string& itemID, std::int32_t quantity, const std::string& context);
};

class CurrencyTransactionSchema : public ClosedSchema
{
public:
    // The constructor tests for HARD, and every other value is treated as soft.
    enum class CurrencyType : std::int32_t
    {
        SOFT = 0,
        HARD = 1,
    };
    CurrencyTransactionSchema(CurrencyType currencyType, const std::optional<std::string>& currencyCode,
                              std::int64_t currencyValue, std::int64_t newBalance, const std::string& description);
};

class PlayerInteractionSchema : public ClosedSchema
{
public:
    // The numbers index the name table in ActionName, so they have to run from 0 without gaps and
    // in the order of that table. The text of NONE also serves for values out of range.
    enum class InteractionAction : std::int32_t
    {
        TOGGLED = 0,
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
        ACCEPT = 4,
        DECLINE = 5,
        CORRECT = 6,
        WRONG = 7,
        CLICK = 8,
        EXIT = 9,
        NONE = 10,
    };
    PlayerInteractionSchema(const std::string& systemInteractWith, InteractionAction interactionAction,
                            std::int32_t value);
    // Takes an action that has no enumerator; the text is passed on unchanged.
    PlayerInteractionSchema(const std::string& systemInteractWith, const std::string& interactionAction,
                            std::int32_t value);
    // Gives a string literal, which lives as long as the process: the caller does not free it and
    // never gets null.
    static const char* ActionName(InteractionAction action);
};

// The setters belong before the hand-over to the manager, since the event is logged at that
// moment.
class ProgressionSchema : public ClosedSchema
{
public:
    explicit ProgressionSchema(const std::string& itemName);
    void SetDescription(const std::string& desc);
    void SetValue(std::int32_t val);
};

class TenjinConversionSchema : public ClosedSchema
{
public:
    explicit TenjinConversionSchema(const std::string& itemName);
    void SetDescription(const std::string& desc);
    void SetValue(std::int32_t val);
    void SetCummulativeValue(float val);
};

class AdvertisingIDSchema : public ClosedSchema
{
public:
    explicit AdvertisingIDSchema(const std::string& hashedAdvertisingID);
};

class PlayerNotificationSchema : public ClosedSchema
{
public:
    enum class PushNotificationAcceptance : std::int32_t
    {
        ACCEPTED = 0,
        REJECTED = 1,
    };
    explicit PlayerNotificationSchema(PushNotificationAcceptance acceptance);
};

class IDFAAnsweredSchema : public ClosedSchema
{
public:
    explicit IDFAAnsweredSchema(bool accepted);
};

class MLOptimiseSchema : public ClosedSchema
{
public:
    MLOptimiseSchema(const std::string& mlName, const std::string& mlValue, const std::string& mlQuestion,
                     const std::string& mlTreatmentGroup);
};

// Stores text under P only when it is present and non-empty.
template<class P>
void SetIfSet(BaseSchema& schema, const std::optional<std::string>& text)
{
    // SetDictValue would skip an absent optional by itself; what this adds is the test for an
    // empty text, which would otherwise be stored.
    if (text && !text->empty())
    {
        // The schema is a plain BaseSchema and not a type that depends on P, so the call needs no
        // template keyword.
        schema.SetDictValue<P>(*text);
    }
}

}
