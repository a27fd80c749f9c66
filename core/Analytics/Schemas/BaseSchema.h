#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/Dynamic.h"
#include "core/Analytics/Schemas/AnalyticParameterTypes.h"

namespace QVAnalytics::Analytics
{

// The process-wide state of the schema layer, held per application so that every application (a
// test case, a host run) starts afresh: the game session id and its times, the join ids by join key
// and the engine's analytics session number. Main thread only.
struct SchemaSessionState
{
    std::optional<std::string> sessionId;
    std::int64_t previousSessionStartTime = 0;  // epoch milliseconds, 0 until the first start
    std::int64_t previousSessionEndTime = 0;    // epoch milliseconds, 0 until the first start
    std::map<std::string, std::string, std::less<>> jointKeys;
    std::int64_t engineSessionNumber = 0;  // stable for the application's life

    // The current application's state; null without an application.
    static SchemaSessionState* Current();
};

// A typed analytics event: a table of fixed keys, each declared by a parameter class of
// `AnalyticParameterTypes`. The constructor sets the eight construction keys of every event; each
// read (`GetDataDictionary`, `GetDataHastable`) first refreshes the type, the player id and the
// submit time. Main thread only.
class BaseSchema
{
public:
    static constexpr std::string_view GAME_INFO_ID = "gorsedale";

    BaseSchema();
    virtual ~BaseSchema() = default;
    BaseSchema(const BaseSchema&) = default;
    BaseSchema& operator=(const BaseSchema&) = default;

    const std::optional<std::string>& EventName() const { return m_eventName; }

    // Stores value under P's key, replacing an earlier one, when its type is exactly P's (any text
    // counts as text); a value of another type is dropped without a message and an empty optional
    // is not stored.
    template<class P, class V>
    void SetDictValue(const V& value);
    // The same for a dynamic value, tested by its run-time kind.
    template<class P>
    void SetDictValue(const Dynamic& value);
    // The value under P's key when P's type is V and the key is present, else V's default.
    template<class P, class V>
    V GetDictValue() const;

    // Refreshes the read keys and hands out the event's own table / a copy of it.
    const Dynamic::Table& GetDataDictionary();
    Dynamic::Table GetDataHastable();

protected:
    virtual void ApplySpecialParams();

    std::optional<std::string> m_eventName;
    Dynamic::Table m_dataDict;
};

// An event logged the moment it is handed to the manager.
class ClosedSchema : public BaseSchema
{
};

// An event kept by the manager while something is under way and logged when closed, at the latest
// at the next pause or quit. An event whose class requires a join key carries the join id of the
// most recently opened event of its key ("event_join_id").
class OpenSchema : public BaseSchema
{
public:
    virtual bool RequiresJoinKey() const { return true; }
    virtual std::string GetUniqueKeyForJoin() const = 0;
    // Makes a new join id for the event's join key, replacing the earlier one of that key.
    void SetAsNewInstance();

protected:
    void ApplySpecialParams() override;
};

// The open event of free name of the game and the gameplay library, with five numbered parameters
// per value type; an index outside 0 to 4 is ignored.
class GenericEvent : public OpenSchema
{
public:
    GenericEvent() = default;
    explicit GenericEvent(std::string eventName) { SetEventName(std::move(eventName)); }

    void SetEventName(std::string name) { m_eventName = std::move(name); }
    std::string GetUniqueKeyForJoin() const override { return m_eventName.value_or(std::string()); }
    void SetStringParam(std::int32_t index, const std::string& param);
    void SetIntParam(std::int32_t index, std::int32_t param);
    void SetFloatParam(std::int32_t index, float param);
    void SetBoolParam(std::int32_t index, bool param);

private:
    template<class T>
    void SetGenericParam(std::int32_t index, const T& param);
};

// A random identifier in the 36-character form (8-4-4-4-12 lower-case hexadecimal digits), drawn
// from the current application's random source.
std::string NewJoinId();

namespace detail
{
template<class T>
struct IsOptional : std::false_type
{
};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};
}

template<class P, class V>
void BaseSchema::SetDictValue(const V& value)
{
    using Expected = typename P::ValueType;
    if constexpr (detail::IsOptional<V>::value)
    {
        if (value.has_value())
        {
            SetDictValue<P>(*value);
        }
    }
    else if constexpr (std::is_same_v<V, Dynamic>)
    {
        SetDictValue<P>(static_cast<const Dynamic&>(value));
    }
    else if constexpr (std::is_same_v<Expected, std::string> && std::is_convertible_v<const V&, std::string_view>)
    {
        m_dataDict.Set(P::Key(), Dynamic(std::string_view(value)));
    }
    else if constexpr (std::is_same_v<V, Expected>)
    {
        m_dataDict.Set(P::Key(), Dynamic(value));
    }
}

template<class P>
void BaseSchema::SetDictValue(const Dynamic& value)
{
    if (!value.IsNull() && value.GetKind() == P::KIND)
    {
        m_dataDict.Set(P::Key(), value);
    }
}

template<class P, class V>
V BaseSchema::GetDictValue() const
{
    if constexpr (!std::is_same_v<V, typename P::ValueType>)
    {
        return V{};
    }
    else
    {
        const Dynamic* stored = m_dataDict.Find(P::Key());
        if (stored == nullptr || stored->GetKind() != P::KIND)
        {
            return V{};
        }
        if constexpr (std::is_same_v<V, bool>)
            return stored->AsBool();
        else if constexpr (std::is_same_v<V, std::int32_t>)
            return stored->AsInt32();
        else if constexpr (std::is_same_v<V, std::int64_t>)
            return stored->AsInt64();
        else if constexpr (std::is_same_v<V, float>)
            return stored->AsFloat();
        else if constexpr (std::is_same_v<V, double>)
            return stored->AsDouble();
        else
            return std::string(stored->AsString());
    }
}

}
