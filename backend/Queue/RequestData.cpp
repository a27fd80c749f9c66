/*
 * Turns a request's arguments, time and URL into the table that gets signed, and reads them back
 * for a restored request.
 */
#include "backend/Queue/RequestData.h"

#include "core/Utils/TimeUtils.h"

namespace QVServer::Server {

RequestData::RequestData() : time(QVCore::Utils::TimeUtils::GetEpochTimeMills()) {}

Dynamic::Table RequestData::GenerateHashTable() const
{
    Dynamic::Table table;
    table.Set("args", args ? Dynamic(*args) : Dynamic());
    table.Set("time", Dynamic(static_cast<std::int64_t>(time)));
    table.Set("uri", uri ? Dynamic(*uri) : Dynamic());
    return table;
}

void RequestData::FromHashtable(const Dynamic::Table& table)
{
    const Dynamic* argsValue = table.Find("args");
    if (argsValue != nullptr && argsValue->IsTable()) {
        args = *argsValue->AsTable();
    } else {
        args.reset();
    }
    const Dynamic* timeValue = table.Find("time");
    // A missing "time" gives 0, replacing the current time set by the constructor, so a restored
    // request does not pass for a new one.
    time = timeValue != nullptr ? timeValue->AsInt64(0) : 0;
    const Dynamic* uriValue = table.Find("uri");
    if (uriValue != nullptr && uriValue->IsString()) {
        uri = std::string(uriValue->AsString());
    } else {
        uri.reset();
    }
}

}
