/*
 * Turns analytics calls into lines of text on a screen label. Each logging override builds one
 * string and passes it to `PrintEventOnScreen`, which stamps it, drops expired entries and
 * rebuilds the whole label text. The label is found or built on demand and remembered by checked
 * handle. The on-screen switch is static and so shared by all instances, while entries and label
 * belong to one.
 */
#include "core/Analytics/AnalyticDebugProvider.h"

#include <algorithm>
#include <utility>

#include "backend/JSON.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

namespace QVAnalytics::Analytics
{

namespace
{

std::string ValueText(const Dynamic& value)
{
    if (value.IsNull())
    {
        return "null";
    }
    // Strings skip the JSON encoder, which would add quotes and escapes. Other kinds are encoded,
    // and a value that cannot be encoded reads as null.
    if (value.GetKind() == Dynamic::Kind::String)
    {
        return std::string(value.AsString());
    }
    return QVServer::JSON::JsonEncode(value).value_or("null");
}

// For an event `level_up` with the parameter `level` = 3 the result is `level_up:- level = 3`;
// without parameters it is the bare name.
std::string EventEntry(const std::string& eventName, const Dynamic::Table* parameters)
{
    std::string entry = eventName;
    if (parameters != nullptr)
    {
        for (const auto& [key, value] : *parameters)
        {
            entry += ":- ";
            entry += key;
            entry += " = ";
            entry += ValueText(value);
        }
    }
    return entry;
}

}

void AnalyticDebugProvider::StartSession()
{
    PrintEventOnScreen("START SESSION");
}

void AnalyticDebugProvider::FlushSession()
{
    PrintEventOnScreen("FLUSH SESSION");
}

void AnalyticDebugProvider::LogAdEventInternal(const std::string& eventName)
{
    PrintEventOnScreen(eventName);
}

void AnalyticDebugProvider::LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters)
{
    PrintEventOnScreen(EventEntry(eventName, parameters));
}

void AnalyticDebugProvider::LogErrorEventInternal(const std::string& eventName, const std::string& description)
{
    PrintEventOnScreen("ERROR EVENT: " + eventName + ", " + description);
}

void AnalyticDebugProvider::StartTimedEventInternal(const std::string& eventName, const Dynamic::Table*)
{
    PrintEventOnScreen("START TIMED EVENT: " + eventName);
}

void AnalyticDebugProvider::StopTimedEventInternal(const std::string& eventName)
{
    PrintEventOnScreen("STOP TIMED EVENT: " + eventName);
}

Platform::TextLabel* AnalyticDebugProvider::FindOrMakeLabel()
{
    if (Platform::TextLabel* label = m_text.Get())
    {
        return label;
    }
    // An object that already has the name is adopted and no second one is made, even if it carries
    // no label; the result is then null.
    if (Platform::SceneObject* existing = Platform::SceneObject::Find(OBJECT_NAME))
    {
        m_text = existing->GetComponent<Platform::TextLabel>();
        return m_text.Get();
    }
    Platform::SceneObject* canvas = Platform::SceneObject::Find(CANVAS_OBJECT_NAME);
    if (canvas == nullptr)
    {
        return nullptr;
    }
    Platform::SceneObject* object = Platform::SceneObject::Create(OBJECT_NAME, canvas);
    auto* label = object->AddComponent<Platform::TextLabel>();
    // The label is stretched over its whole parent, so as a raycast target it could catch touches
    // meant for the controls beneath.
    label->SetRaycastTarget(false);
    label->SetFont("Arial.ttf");
    label->SetFontSize(40);
    QVCore::UI::UITemplateKit::StretchOverParent(*object);
    m_text = label;
    return label;
}

void AnalyticDebugProvider::PrintEventOnScreen(std::string entry)
{
    // While the switch is off nothing is recorded, so turning it on later does not show what was
    // missed.
    if (!s_activeScreenDebug)
    {
        return;
    }
    // One clock reading serves both stamp and expiry, so the new entry has age 0 and survives the
    // pruning. At 25 seconds an entry from 15 is dropped (10 >= 10) and one from 15.5 stays.
    const float now = Platform::Time::TimeSinceStart();
    m_firedEvents.push_back({std::move(entry), now});
    // Pruned even when nothing can be shown, so that entries never pile up without a canvas.
    std::erase_if(m_firedEvents, [now](const AnalyticEvent& event) { return now - event.timeStamp >= VISIBLE_TIME; });
    Platform::TextLabel* label = FindOrMakeLabel();
    if (label == nullptr)
    {
        return;
    }
    std::string text;
    // Entries are appended in order of arrival, so walking backwards puts the newest on top.
    for (auto it = m_firedEvents.rbegin(); it != m_firedEvents.rend(); ++it)
    {
        text += it->eventName;
        text += '\n';
    }
    label->SetText(std::move(text));
}

}
