#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// Types a message into a label one character (one UTF-8 code point) at a time, waiting
// `m_typeSpeed` seconds of scaled time after each, with the shared "Talk" sound on every second
// character. A one-letter rich-text tag ("<b>word</b>") appears whole, tags and tagged text in one
// step; longer tags are typed like any text. The label is its object's own unless one is set.
// Main thread only.
class TextWriter : public Platform::Component
{
public:
    void SetTextComponent(Platform::TextLabel* label);
    // Whether the label reads rich-text tags (so one-letter tags are typed at once).
    void SetRichText(bool richText) { m_richText = richText; }

    // Stops any typing, empties the label and types `text`; `callback` runs after the last
    // character.
    void SetText(const std::string& text, float typeSpeed = 0.015f, std::function<void()> callback = {});
    // Stops typing and shows the whole message; the callback is dropped, not called.
    void FinishMessage();
    void ClearMessage();
    bool IsTyping() const { return m_typing.IsRunning(); }

    void OnCreated() override;

private:
    Platform::Routine Type(std::function<void()> callback);
    void PlayTalk();
    Platform::TextLabel* Label() const { return m_textComp.Get(); }

    Platform::Ref<Platform::TextLabel> m_textComp;
    bool m_sound = false;
    std::string m_message;
    float m_typeSpeed = 0.015f;  // seconds of scaled time per character
    bool m_richText = true;
    Platform::RoutineHandle m_typing;
};

}
