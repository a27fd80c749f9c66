/*
 * Turns a bucket's value table into stored text and back. Writing goes from table to JSON, to
 * compressed text, to an outer JSON object; reading tells the forms apart by the "compressed"
 * member and undoes those steps in reverse. Failure travels as nullopt, which
 * BucketBase::LoadFromDisk takes as damaged text.
 */
#include "core/SaveData/BucketEnvelope.h"

#include "core/SaveData/BucketBase.h"
#include "core/Utils/Application.h"
#include "core/Utils/Compression.h"
#include "core/Utils/JsonSerializer.h"

#include <utility>

namespace QVCore::SaveData
{

using Utils::JsonSerializer;

std::optional<std::string> BucketEnvelope::EncodeEnvelope(const Dynamic& table)
{
    const std::optional<std::string> json = JsonSerializer::JsonEncode(table, false);
    if (!json)
    {
        return std::nullopt;
    }
    std::string data = Utils::Compression::CompressStringGZip(*json);
    // An empty result means zlib could not allocate its state; the envelope would not read back.
    if (data.empty())
    {
        return std::nullopt;
    }
    // Tables keep insertion order, so the order of these Set calls is the member order of the
    // text. Decode does not look at the version.
    Dynamic envelope = Dynamic::MakeTable();
    envelope.Set(BucketBase::KEY_VERSION, Utils::Application::GetApplicationVersion());
    envelope.Set(BucketBase::KEY_COMPRESSED, true);
    envelope.Set(BucketBase::KEY_DATA, std::move(data));
    return JsonSerializer::JsonEncode(envelope, false);
}

std::optional<std::string> BucketEnvelope::Encode(const Dynamic& table)
{
    if (std::optional<std::string> envelope = EncodeEnvelope(table))
    {
        return envelope;
    }
    // Helps when only compression failed; a table too deep for the first JSON step fails here
    // again and gives nullopt.
    return JsonSerializer::JsonEncode(table, false);
}

std::optional<Dynamic> BucketEnvelope::Decode(std::string_view storedText)
{
    if (storedText.empty())
    {
        // Empty text means nothing was stored yet. With nullopt instead, LoadFromDisk would record
        // damage for a new bucket.
        return Dynamic::MakeTable();
    }
    bool success = false;
    Dynamic outer = JsonSerializer::JsonDecode(storedText, success);
    if (!success || !outer.IsTable())
    {
        return std::nullopt;
    }
    const Dynamic* compressed = outer.Find(BucketBase::KEY_COMPRESSED);
    if (compressed == nullptr)
    {
        // No such member means the plain form: {"coins":5} comes back as a table with coins at 5.
        return outer;
    }
    if (!compressed->IsBool())
    {
        return std::nullopt;
    }
    if (!compressed->AsBool())
    {
        return outer;
    }
    const Dynamic* dataMember = outer.Find(BucketBase::KEY_DATA);
    if (dataMember == nullptr || !dataMember->IsString())
    {
        return std::nullopt;
    }
    const std::optional<std::string> json = Utils::Compression::DecompressStringGZip(dataMember->AsString());
    if (!json)
    {
        return std::nullopt;
    }
    Dynamic inner = JsonSerializer::JsonDecode(*json, success);
    if (!success || !inner.IsTable())
    {
        // Valid JSON is not enough: [1,2] is refused, because the bucket finds and sets its values
        // by key.
        return std::nullopt;
    }
    return inner;
}

}
