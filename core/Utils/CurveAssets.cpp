/*
 * Builds animation curves and gradients from parsed JSON, accepting several notations for the same
 * data. The Load functions fetch a text resource, parse it and pass the result to the matching
 * Read function. Small readers convert single values: a null pointer means an absent member and
 * leaves the default in place, while a value they cannot accept makes the whole read end in
 * nullopt. A caller therefore gets a complete curve or gradient or none, not one with the bad keys
 * left out.
 */
#include "core/Utils/CurveAssets.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "backend/JSON.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace QVCore::Utils
{

namespace
{

using Platform::AnimationCurve;
using Platform::Gradient;
using Platform::Keyframe;
using Platform::WeightedMode;
using Platform::WrapMode;

// A member that is absent or null.
const Dynamic* Member(const Dynamic& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value == nullptr || value->IsNull() ? nullptr : value;
}

// The first spelling wins when both are present. A null under it counts as absent, so the other
// spelling is then tried.
const Dynamic* Member(const Dynamic& table, std::string_view key, std::string_view otherSpelling)
{
    const Dynamic* value = Member(table, key);
    return value != nullptr ? value : Member(table, otherSpelling);
}

// False when present but not a number.
bool ReadFloat(const Dynamic* value, float& out)
{
    if (value == nullptr)
    {
        // Absent counts as success and leaves the caller's default in out.
        return true;
    }
    if (!value->IsNumber())
    {
        return false;
    }
    out = value->AsFloat();
    // Rejects a value that is not finite as a float. By then out is already overwritten, so a
    // caller must discard it when this returns false.
    return std::isfinite(out);
}

// A tangent may also be an infinite slope, which JSON numbers cannot write.
bool ReadTangent(const Dynamic* value, float& out)
{
    if (value != nullptr && value->IsString())
    {
        const std::string_view text = value->AsString();
        if (text == "Infinity")
        {
            out = std::numeric_limits<float>::infinity();
            return true;
        }
        if (text == "-Infinity")
        {
            out = -std::numeric_limits<float>::infinity();
            return true;
        }
        // Any other string fails, including a number in quotes such as "1.5".
        return false;
    }
    return ReadFloat(value, out);
}

// Takes a number or a name. Absent means Clamp, but an unknown number or name gives nullopt, which
// fails the whole curve instead of falling back.
std::optional<WrapMode> ReadWrapMode(const Dynamic* value)
{
    if (value == nullptr)
    {
        return WrapMode::Clamp;
    }
    if (value->IsInteger())
    {
        switch (value->AsInt64())
        {
        // These three numbers all become Clamp, as do the four names in the first test below.
        case 0:
        case 1:
        case 8:
            return WrapMode::Clamp;
        case 2:
            return WrapMode::Loop;
        case 4:
            return WrapMode::PingPong;
        default:
            return std::nullopt;
        }
    }
    const std::string_view text = value->AsString();
    if (text == "Clamp" || text == "Once" || text == "ClampForever" || text == "Default")
    {
        return WrapMode::Clamp;
    }
    if (text == "Loop")
    {
        return WrapMode::Loop;
    }
    if (text == "PingPong")
    {
        return WrapMode::PingPong;
    }
    return std::nullopt;
}

// An explicit mode wins over the weights, so "None" stays None even with two weights given.
// Without one, the mode follows from which weights are present: inWeight alone gives In, both give
// Both.
std::optional<WeightedMode> ReadWeightedMode(const Dynamic* value, bool hasInWeight, bool hasOutWeight)
{
    if (value == nullptr)
    {
        if (hasInWeight && hasOutWeight)
        {
            return WeightedMode::Both;
        }
        return hasInWeight ? WeightedMode::In : hasOutWeight ? WeightedMode::Out : WeightedMode::None;
    }
    // The order must match the enumerators of WeightedMode, because a name's index is cast
    // straight to it: "Out" stands at index 2 and gives the same mode as the number 2.
    constexpr std::array<std::string_view, 4> NAMES = {"None", "In", "Out", "Both"};
    if (value->IsInteger())
    {
        const std::int64_t number = value->AsInt64();
        // Keeps numbers outside the four modes from reaching the cast.
        if (number < 0 || number > 3)
        {
            return std::nullopt;
        }
        return static_cast<WeightedMode>(number);
    }
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        if (value->IsString() && value->AsString() == NAMES[i])
        {
            return static_cast<WeightedMode>(i);
        }
    }
    return std::nullopt;
}

// A key together with a flag saying that no tangents were given, so that ReadAnimationCurve has to
// compute them afterwards.
struct ReadKey
{
    Keyframe key;
    bool smooth = false;
};

// Reads [time, value], [time, value, tangent] or [time, value, inTangent, outTangent]. The short
// form asks for smoothing, and weights can be given only in the table form.
std::optional<ReadKey> ReadCompactKey(const Dynamic::List& items)
{
    if (items.size() < 2 || items.size() > 4)
    {
        return std::nullopt;
    }
    ReadKey read;
    // These pointers are never null, so a JSON null in the list fails as a non-number, whereas a
    // null member of a key table counts as absent.
    if (!ReadFloat(&items[0], read.key.time) || !ReadFloat(&items[1], read.key.value))
    {
        return std::nullopt;
    }
    if (items.size() == 2)
    {
        read.smooth = true;
        return read;
    }
    if (!ReadTangent(&items[2], read.key.inTangent))
    {
        return std::nullopt;
    }
    // Copied before a fourth element is read, so one tangent serves both sides: [0, 1, 2] arrives
    // and leaves with slope 2.
    read.key.outTangent = read.key.inTangent;
    if (items.size() == 4 && !ReadTangent(&items[3], read.key.outTangent))
    {
        return std::nullopt;
    }
    return read;
}

// Reads a key written as a table. Each member may be left out; a missing time, value or weight
// keeps the default of Keyframe.
std::optional<ReadKey> ReadKeyTable(const Dynamic& table)
{
    ReadKey read;
    Keyframe& key = read.key;
    const Dynamic* in = Member(table, "inTangent");
    const Dynamic* out = Member(table, "outTangent");
    const Dynamic* inWeight = Member(table, "inWeight");
    const Dynamic* outWeight = Member(table, "outWeight");
    if (!ReadFloat(Member(table, "time"), key.time) || !ReadFloat(Member(table, "value"), key.value) ||
        !ReadTangent(in, key.inTangent) || !ReadTangent(out, key.outTangent) || !ReadFloat(inWeight, key.inWeight) ||
        !ReadFloat(outWeight, key.outWeight))
    {
        return std::nullopt;
    }
    // With neither tangent the key is smoothed later. With one, the other side copies it: only
    // outTangent 3 also gives inTangent 3.
    if (in == nullptr && out == nullptr)
    {
        read.smooth = true;
    }
    else if (in == nullptr)
    {
        key.inTangent = key.outTangent;
    }
    else if (out == nullptr)
    {
        key.outTangent = key.inTangent;
    }
    // Passes whether the weights are present, not their values, so an inWeight of 0 still counts
    // as given.
    const std::optional<WeightedMode> mode =
        ReadWeightedMode(Member(table, "weightedMode"), inWeight != nullptr, outWeight != nullptr);
    if (!mode)
    {
        return std::nullopt;
    }
    key.weightedMode = *mode;
    return read;
}

// Reads two hex digits starting at `at` and scales them to 0..1: "80" gives 8 * 16 + 0 = 128, then
// 128 / 255, about 0.502. The caller must make sure that both characters exist, as the text is
// indexed unchecked.
std::optional<float> HexByte(std::string_view text, std::size_t at)
{
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i)
    {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
        {
            digit = c - '0';
        }
        else if (c >= 'a' && c <= 'f')
        {
            digit = c - 'a' + 10;
        }
        else if (c >= 'A' && c <= 'F')
        {
            digit = c - 'A' + 10;
        }
        else
        {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.0f;
}

// Takes a list of three or four numbers, or "#RRGGBB" with an optional alpha pair. An absent
// colour is opaque white, and alpha stays 1 wherever it is not given.
std::optional<glm::vec4> ReadColour(const Dynamic* value)
{
    glm::vec4 colour(1.0f);
    if (value == nullptr)
    {
        return colour;
    }
    if (const Dynamic::List* items = value->AsList())
    {
        if (items->size() < 3 || items->size() > 4)
        {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < items->size(); ++i)
        {
            // List channels are taken as they stand, with no clamping to 0..1.
            if (!ReadFloat(&(*items)[i], colour[static_cast<glm::length_t>(i)]))
            {
                return std::nullopt;
            }
        }
        return colour;
    }
    const std::string_view text = value->AsString();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    {
        return std::nullopt;
    }
    // For "#FF8000" the length is 7, so pairs are read at 1, 3 and 5 and give 1, about 0.502 and
    // 0. Nine characters add a fourth pass at 7 for alpha.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i)
    {
        const std::optional<float> channel = HexByte(text, 1 + 2 * i);
        if (!channel)
        {
            return std::nullopt;
        }
        colour[static_cast<glm::length_t>(i)] = *channel;
    }
    return colour;
}

// Reads a key list of one kind into keys; false for a bad shape. A missing list leaves keys alone.
template<class Key, class ReadOne>
bool ReadKeyList(const Dynamic* value, std::vector<Key>& keys, ReadOne readOne)
{
    if (value == nullptr)
    {
        return true;
    }
    const Dynamic::List* items = value->AsList();
    // The limit applies to the colour list and the alpha list separately; a longer list is
    // refused, not cut short.
    if (items == nullptr || items->size() > Gradient::MAX_KEYS)
    {
        return false;
    }
    // A given list replaces the default keys instead of adding to them, and an empty one leaves
    // none. A failure further down leaves keys partly filled, so the caller must drop them.
    keys.clear();
    for (const Dynamic& item : *items)
    {
        Key key;
        if (!item.IsTable() || !ReadFloat(Member(item, "time"), key.time) || !readOne(item, key))
        {
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

// A missing application, a missing resource, bad JSON and a bad shape all give nullopt, so the
// caller cannot tell them apart.
template<class T>
std::optional<T> LoadAsset(const std::string& resourcePath, std::optional<T> (*read)(const Dynamic&))
{
    // Checked before the resource is requested, so without an application nothing is loaded.
    if (Platform::Application::Current() == nullptr)
    {
        return std::nullopt;
    }
    const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath);
    if (!text)
    {
        return std::nullopt;
    }
    bool success = false;
    const Dynamic data = QVServer::JSON::JsonDecode(*text, success);
    if (!success)
    {
        return std::nullopt;
    }
    return read(data);
}

}

std::optional<AnimationCurve> CurveAssets::ReadAnimationCurve(const Dynamic& data)
{
    const Dynamic* keysValue = nullptr;
    WrapMode pre = WrapMode::Clamp;
    WrapMode post = WrapMode::Clamp;
    if (data.IsList())
    {
        // A bare list is shorthand for a table holding only "keys"; both wrap modes stay Clamp.
        keysValue = &data;
    }
    else if (data.IsTable())
    {
        keysValue = Member(data, "keys");
        const std::optional<WrapMode> preMode = ReadWrapMode(Member(data, "preWrapMode"));
        const std::optional<WrapMode> postMode = ReadWrapMode(Member(data, "postWrapMode"));
        if (!preMode || !postMode)
        {
            return std::nullopt;
        }
        pre = *preMode;
        post = *postMode;
    }
    else
    {
        return std::nullopt;
    }

    AnimationCurve curve;
    curve.SetPreWrapMode(pre);
    curve.SetPostWrapMode(post);
    // A table without keys is accepted and gives a curve that has its wrap modes but no keys.
    if (keysValue == nullptr)
    {
        return curve;
    }
    const Dynamic::List* items = keysValue->AsList();
    if (items == nullptr)
    {
        return std::nullopt;
    }
    // Holds times rather than the indices from AddKey, since a key added later with an earlier
    // time could shift them.
    std::vector<float> smoothTimes;
    for (const Dynamic& item : *items)
    {
        // Stays empty for an item that is neither a list nor a table, which the test below turns
        // into a failure.
        std::optional<ReadKey> read;
        if (const Dynamic::List* compact = item.AsList())
        {
            read = ReadCompactKey(*compact);
        }
        else if (item.IsTable())
        {
            read = ReadKeyTable(item);
        }
        // A negative index means the curve did not take the key. One such key fails the whole
        // curve instead of being dropped silently.
        if (!read || curve.AddKey(read->key) < 0)
        {
            return std::nullopt;
        }
        if (read->smooth)
        {
            smoothTimes.push_back(read->key.time);
        }
    }
    // Smoothing looks at the neighbours, so it waits until every key is in place.
    for (const float time : smoothTimes)
    {
        for (int i = 0; i < curve.Length(); ++i)
        {
            // This is the same float that was passed to AddKey, so an exact comparison is enough
            // to find the key again.
            if (curve[i].time == time)
            {
                curve.SmoothTangents(i, 0.0f);
                break;
            }
        }
    }
    return curve;
}

std::optional<Gradient> CurveAssets::ReadGradient(const Dynamic& data)
{
    if (!data.IsTable())
    {
        return std::nullopt;
    }
    Gradient gradient;
    if (const Dynamic* mode = Member(data, "mode"))
    {
        const std::string_view name = mode->AsString();
        if (name == "Blend")
        {
            gradient.SetMode(Platform::GradientMode::Blend);
        }
        else if (name == "Fixed")
        {
            gradient.SetMode(Platform::GradientMode::Fixed);
        }
        else
        {
            return std::nullopt;
        }
    }
    // Starts from the new gradient's own keys, so a list missing from the data keeps its defaults
    // when both lists are set together below.
    std::vector<Platform::GradientColourKey> colourKeys(gradient.ColourKeys().begin(), gradient.ColourKeys().end());
    std::vector<Platform::GradientAlphaKey> alphaKeys(gradient.AlphaKeys().begin(), gradient.AlphaKeys().end());
    const bool coloursRead =
        ReadKeyList(Member(data, "colorKeys", "colourKeys"), colourKeys, [](const Dynamic& item, auto& key) {
            const std::optional<glm::vec4> colour = ReadColour(Member(item, "color", "colour"));
            // The fallback white only fills the key; the false returned next rejects the list, so
            // it never reaches the gradient.
            key.colour = colour.value_or(glm::vec4(1.0f));
            return colour.has_value();
        });
    const bool alphasRead = ReadKeyList(Member(data, "alphaKeys"), alphaKeys, [](const Dynamic& item, auto& key) {
        return ReadFloat(Member(item, "alpha"), key.alpha);
    });
    if (!coloursRead || !alphasRead)
    {
        return std::nullopt;
    }
    gradient.SetKeys(colourKeys, alphaKeys);
    return gradient;
}

std::optional<AnimationCurve> CurveAssets::LoadAnimationCurve(const std::string& resourcePath)
{
    return LoadAsset<AnimationCurve>(resourcePath, &CurveAssets::ReadAnimationCurve);
}

std::optional<Gradient> CurveAssets::LoadGradient(const std::string& resourcePath)
{
    return LoadAsset<Gradient>(resourcePath, &CurveAssets::ReadGradient);
}

}
