#pragma once

#include "backend/Dynamic.h"

#include <optional>
#include <string>
#include <string_view>

namespace QVCore::SaveData
{

// The stored text of one bucket.
//
// Written form, the envelope: {"version":"<app version>", "compressed":true, "data":"<Base64 of a
// gzip stream of the value table's JSON text>"}, compact, members in that order. Two older forms
// are read as well: an envelope whose "compressed" is false and a plain JSON object; in both the
// decoded object itself is the value table.
//
// Stateless; any thread.
class BucketEnvelope
{
public:
    BucketEnvelope() = delete;

    // The envelope text of a value table (a Dynamic of the table kind), or nullopt when it cannot
    // be built (the table nests too deep to encode, or compression failed).
    static std::optional<std::string> EncodeEnvelope(const Dynamic& table);
    // What a bucket stores: the envelope, else the plain form (the table's own JSON text), else
    // nullopt when neither can be encoded.
    static std::optional<std::string> Encode(const Dynamic& table);

    // The value table held by stored text: an empty table for empty text; nullopt when the text is
    // unreadable (not JSON, not an object, "compressed" not a boolean, "data" missing or not text,
    // bad Base64, a bad gzip stream, inner text that is not a JSON object).
    static std::optional<Dynamic> Decode(std::string_view storedText);
};

}
