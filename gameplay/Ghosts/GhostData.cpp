/*
 * Turns a recording into JSON text and back. `Write` builds a tree of `Dynamic` tables and lists
 * and encodes it; `Read` decodes the text and looks up the same keys, so a key renamed on one side
 * must be renamed on the other. The small readers accept a null value and fall back to a default,
 * so a missing or mistyped field costs just that field, while a text whose root is no object gives
 * no recording.
 */
#include "gameplay/Ghosts/GhostData.h"

#include <cmath>

#include "core/Utils/JsonSerializer.h"

namespace QVGameplay
{

namespace
{

Dynamic VectorTable(const glm::vec3& value)
{
    Dynamic table = Dynamic::MakeTable();
    table.AsTable()->Set("x", value.x);
    table.AsTable()->Set("y", value.y);
    table.AsTable()->Set("z", value.z);
    return table;
}

float FiniteFloat(const Dynamic* value)
{
    // The finite test below runs on the converted float, so a number that turns infinite in the
    // conversion reads as 0 as well.
    const float number = value != nullptr && value->IsNumber() ? value->AsFloat() : 0.0f;
    return std::isfinite(number) ? number : 0.0f;
}

std::int32_t Int(const Dynamic* value)
{
    // A number that does not count as an integer reads as 0; it is not rounded.
    return value != nullptr && value->IsInteger() ? value->AsInt32() : 0;
}

const Dynamic::Table* TableOf(const Dynamic* value)
{
    // Passes null on, so the callers need one test for both a missing field and one that is no
    // table.
    return value != nullptr ? value->AsTable() : nullptr;
}

glm::vec3 ReadVector(const Dynamic* value)
{
    const Dynamic::Table* table = TableOf(value);
    if (table == nullptr)
    {
        return glm::vec3(0.0f);
    }
    // Components fall back one by one: {"x": 1, "z": 3} gives (1, 0, 3).
    return {FiniteFloat(table->Find("x")), FiniteFloat(table->Find("y")), FiniteFloat(table->Find("z"))};
}

glm::quat ReadRotation(const Dynamic* value)
{
    const Dynamic::Table* table = TableOf(value);
    if (table == nullptr)
    {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // The constructor takes w first, unlike the x, y, z, w order in which `Write` sets the fields.
    return glm::quat(FiniteFloat(table->Find("w")), FiniteFloat(table->Find("x")), FiniteFloat(table->Find("y")),
                     FiniteFloat(table->Find("z")));
}

GhostFrame ReadFrame(const Dynamic::Table& table)
{
    GhostFrame frame;
    frame.position = ReadVector(table.Find("position"));
    frame.rotation = ReadRotation(table.Find("rotation"));
    frame.events = Int(table.Find("events"));
    const Dynamic* metadata = table.Find("metadata");
    if (const Dynamic::List* items = metadata != nullptr ? metadata->AsList() : nullptr)
    {
        for (const Dynamic& item : *items)
        {
            // Items that are no objects are skipped, so the list can come out shorter than in the
            // text.
            if (const Dynamic::Table* entry = item.AsTable())
            {
                frame.metadata.push_back({Int(entry->Find("key")), ReadVector(entry->Find("vector3Value")),
                                          Int(entry->Find("integerValue")), FiniteFloat(entry->Find("floatValue"))});
            }
        }
    }
    return frame;
}

}

std::string GhostDataFile::Write(const GhostData& data)
{
    Dynamic root = Dynamic::MakeTable();
    Dynamic::Table& table = *root.AsTable();
    table.Set("m_fileName", data.m_fileName);
    table.Set("m_recordingTime", data.m_recordingTime);
    table.Set("m_frameRate", data.m_frameRate);
    Dynamic frames = Dynamic::MakeList();
    for (const GhostFrame& frame : data.m_frames)
    {
        Dynamic entry = Dynamic::MakeTable();
        // Refers into `entry`, so the fields must all be set before `entry` is moved into the
        // list.
        Dynamic::Table& fields = *entry.AsTable();
        fields.Set("position", VectorTable(frame.position));
        Dynamic rotation = VectorTable({frame.rotation.x, frame.rotation.y, frame.rotation.z});
        rotation.AsTable()->Set("w", frame.rotation.w);
        fields.Set("rotation", std::move(rotation));
        fields.Set("events", frame.events);
        Dynamic metadata = Dynamic::MakeList();
        for (const GhostMetadata& item : frame.metadata)
        {
            Dynamic value = Dynamic::MakeTable();
            value.AsTable()->Set("key", item.key);
            value.AsTable()->Set("vector3Value", VectorTable(item.vector3Value));
            value.AsTable()->Set("integerValue", item.integerValue);
            value.AsTable()->Set("floatValue", item.floatValue);
            metadata.AsList()->push_back(std::move(value));
        }
        fields.Set("metadata", std::move(metadata));
        frames.AsList()->push_back(std::move(entry));
    }
    table.Set("m_frames", std::move(frames));
    // If encoding gives no text, the result is an empty object, which still reads back as a
    // recording of defaults.
    return QVCore::Utils::JsonSerializer::JsonEncode(root, false).value_or("{}");
}

std::optional<GhostData> GhostDataFile::Read(std::string_view text)
{
    bool success = false;
    const Dynamic root = QVCore::Utils::JsonSerializer::JsonDecode(text, success);
    const Dynamic::Table* table = root.AsTable();
    // The text [1, 2] is valid JSON but has no table at its root, so it is refused like broken
    // text.
    if (!success || table == nullptr)
    {
        return std::nullopt;
    }
    GhostData data;
    if (const Dynamic* name = table->Find("m_fileName"); name != nullptr && name->IsString())
    {
        data.m_fileName = std::string(name->AsString());
    }
    data.m_recordingTime = FiniteFloat(table->Find("m_recordingTime"));
    const float frameRate = FiniteFloat(table->Find("m_frameRate"));
    data.m_frameRate = frameRate > 0.0f ? frameRate : 0.0f;
    const Dynamic* frames = table->Find("m_frames");
    if (const Dynamic::List* list = frames != nullptr ? frames->AsList() : nullptr)
    {
        data.m_frames.reserve(list->size());
        for (const Dynamic& frame : *list)
        {
            // An entry that is no object is dropped and later frames move up: [frame, 7, frame]
            // gives two frames.
            if (const Dynamic::Table* fields = frame.AsTable())
            {
                data.m_frames.push_back(ReadFrame(*fields));
            }
        }
    }
    return data;
}

}
