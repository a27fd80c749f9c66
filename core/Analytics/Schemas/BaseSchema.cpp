/*
 * Builds the data every event carries and keeps the session state those values come from.
 * Constructing a schema records the facts of that moment, such as creation time and session id;
 * fetching its data then refreshes the event name, player id and submit time. Open events also get
 * a join id at that point, looked up in a table shared through the session state. Without a
 * running application there is no such state, and the code falls back to defaults or skips the
 * step.
 */
#include "core/Analytics/Schemas/BaseSchema.h"

#include <array>
#include <cstdio>

#include "core/Utils/TimeUtils.h"
#include "core/Utils/VendorID.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"

namespace QVAnalytics::Analytics
{

namespace
{

struct SchemaSessionService
{
    // The engine numbers its analytics sessions; the start time of the application serves as a
    // number that stays the same for the whole engine session.
    explicit SchemaSessionService(Platform::Application&)
    {
        state.engineSessionNumber = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    }
    SchemaSessionState state;
};

std::string CurrentPlayerId()
{
    QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    return server != nullptr ? server->GetPlayerID() : std::string();
}

}

// Null when no application is running, so callers check it. The state belongs to the application's
// service; do not keep the pointer beyond the application.
SchemaSessionState* SchemaSessionState::Current()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<SchemaSessionService>().state : nullptr;
}

BaseSchema::BaseSchema()
{
    // Room for the common keys and a typical event's own. One short of the size at which a table
    // keeps a hash index: for this many short keys a linear search is cheaper than hashing.
    m_dataDict.Reserve(Dynamic::Table::LARGE_TABLE_SIZE - 1);
    SchemaSessionState* session = SchemaSessionState::Current();
    SetDictValue<AnalyticParameterTypes::EventInfoCreated>(QVCore::Utils::TimeUtils::GetEpochTimeMills());
    SetDictValue<AnalyticParameterTypes::EventInfoTimezoneOffset>(QVCore::Utils::TimeUtils::GetUTCOffsetHours());
    // Number and session id are fixed at this point, and `ApplySpecialParams` does not touch them
    // again.
    SetDictValue<AnalyticParameterTypes::AppSessionId>(session != nullptr ? session->engineSessionNumber
                                                                          : std::int64_t{0});
    SetDictValue<AnalyticParameterTypes::GameSessionId>(session != nullptr ? session->sessionId
                                                                           : std::optional<std::string>());
    SetDictValue<AnalyticParameterTypes::GameInfoId>(GAME_INFO_ID);
    QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    SetDictValue<AnalyticParameterTypes::GamePlayerId>(server != nullptr ? server->GetPlayerID() : std::string());
    SetDictValue<AnalyticParameterTypes::AppInstallId>(server != nullptr ? server->GetInstallID() : std::string());
    SetDictValue<AnalyticParameterTypes::GameVendorId>(QVCore::Utils::VendorID::get());
}

// Runs on every fetch, so whatever was stored earlier under these three keys is replaced.
void BaseSchema::ApplySpecialParams()
{
    SetDictValue<AnalyticParameterTypes::EventInfoType>(m_eventName.value_or(std::string()));
    SetDictValue<AnalyticParameterTypes::GamePlayerId>(CurrentPlayerId());
    SetDictValue<AnalyticParameterTypes::EventInfoSubmitted>(QVCore::Utils::TimeUtils::GetEpochTimeMills());
}

// Returns the schema's own table, so a later fetch or set shows through the reference. Each call
// moves the submit time forward.
const Dynamic::Table& BaseSchema::GetDataDictionary()
{
    ApplySpecialParams();
    return m_dataDict;
}

// Stamps the same values as `GetDataDictionary`, but hands back a table by value.
Dynamic::Table BaseSchema::GetDataHastable()
{
    ApplySpecialParams();
    return m_dataDict;
}

void OpenSchema::SetAsNewInstance()
{
    if (SchemaSessionState* session = SchemaSessionState::Current())
    {
        // Replaces an id already stored under the same join key. Since ids are looked up at fetch
        // time, an earlier event that is still open and shares the key goes out with the new id.
        session->jointKeys.insert_or_assign(GetUniqueKeyForJoin(), NewJoinId());
    }
}

void OpenSchema::ApplySpecialParams()
{
    BaseSchema::ApplySpecialParams();
    if (!RequiresJoinKey())
    {
        return;
    }
    SchemaSessionState* session = SchemaSessionState::Current();
    if (session == nullptr)
    {
        return;
    }
    // If no id was recorded for the key, none is made up here and the parameter is left as it was.
    const auto joint = session->jointKeys.find(GetUniqueKeyForJoin());
    if (joint != session->jointKeys.end())
    {
        SetDictValue<AnalyticParameterTypes::EventJointID>(joint->second);
    }
}

template<class T>
void GenericEvent::SetGenericParam(std::int32_t index, const T& param)
{
    using namespace AnalyticParameterTypes;
    // The index is known only at run time but the parameter classes are compile-time types, hence
    // one case per slot. Index 2 with the int 7 stores 7 under "generic_int_2". An index outside 0
    // to 4 is ignored without a report.
    switch (index)
    {
    case 0:
        SetDictValue<GenericParameter0<T>>(param);
        break;
    case 1:
        SetDictValue<GenericParameter1<T>>(param);
        break;
    case 2:
        SetDictValue<GenericParameter2<T>>(param);
        break;
    case 3:
        SetDictValue<GenericParameter3<T>>(param);
        break;
    case 4:
        SetDictValue<GenericParameter4<T>>(param);
        break;
    default:
        break;
    }
}

// The argument type picks the key: here T is std::string, so index 0 writes "generic_string_0" and
// leaves "generic_int_0" alone.
void GenericEvent::SetStringParam(std::int32_t index, const std::string& param)
{
    SetGenericParam(index, param);
}

void GenericEvent::SetIntParam(std::int32_t index, std::int32_t param)
{
    SetGenericParam(index, param);
}

void GenericEvent::SetFloatParam(std::int32_t index, float param)
{
    SetGenericParam(index, param);
}

void GenericEvent::SetBoolParam(std::int32_t index, bool param)
{
    SetGenericParam(index, param);
}

std::string NewJoinId()
{
    // Without an application both halves stay zero, and after the marking below the text is
    // "00000000-0000-4000-8000-000000000000".
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (Platform::Application* app = Platform::Application::Current())
    {
        high = app->Random()();
        low = app->Random()();
    }
    // Version 4, variant 1, as random identifiers are usually marked.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Forces the top two bits to 10, so the fourth group begins with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits and 4 dashes make 36 characters; the 37th holds the closing zero, which the
    // returned string leaves out.
    std::array<char, 37> text{};
    // The upper half supplies the first three groups and the lower half the last two. The masks
    // and shifts keep each group within its width, so the length is always 36.
    std::snprintf(text.data(), text.size(), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return std::string(text.data(), 36);
}

}
