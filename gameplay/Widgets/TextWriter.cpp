/*
 * Types a message into a label from a routine that grows the shown text step by step and pauses
 * after each step. A new text first stops the routine of the old one through its handle, so two
 * routines never write to the label in turn.
 */
#include "gameplay/Widgets/TextWriter.h"

#include "core/Audio/AudioSoundList.h"
#include "core/Zazoruze.h"

namespace QVGameplay
{

namespace
{

// Bytes of the UTF-8 sequence that starts at `index` (1 for a stray continuation byte), so a
// character is never split across two steps.
std::size_t CharacterLength(const std::string& text, std::size_t index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 1;
    if (lead >= 0xF0)
    {
        length = 4;
    }
    else if (lead >= 0xE0)
    {
        length = 3;
    }
    else if (lead >= 0xC0)
    {
        length = 2;
    }
    // A sequence cut off by the end of the text is shortened to the bytes left.
    return std::min(length, text.size() - index);
}

}

void TextWriter::OnCreated()
{
    if (!m_textComp)
    {
        m_textComp = GetComponent<Platform::TextLabel>();
    }
    ClearMessage();
}

void TextWriter::SetTextComponent(Platform::TextLabel* label)
{
    m_textComp = label;
}

void TextWriter::SetText(const std::string& text, float typeSpeed, std::function<void()> callback)
{
    m_typing.Stop();
    ClearMessage();
    m_typeSpeed = typeSpeed;
    m_message = text;
    m_typing = StartRoutine(Type(std::move(callback)));
}

void TextWriter::FinishMessage()
{
    m_typing.Stop();
    if (Platform::TextLabel* label = Label())
    {
        label->SetText(m_message);
    }
}

void TextWriter::ClearMessage()
{
    if (Platform::TextLabel* label = Label())
    {
        label->SetText(std::string());
    }
}

// The flag flips on each call, so the first character of a new writer is silent and the second
// sounds. It is not reset between messages.
void TextWriter::PlayTalk()
{
    if (m_sound)
    {
        QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
        const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
        if (sounds != nullptr)
        {
            audio->PlaySFX(sounds->Talk, 0, true, false, {}, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
        }
        m_sound = false;
    }
    else
    {
        m_sound = true;
    }
}

Platform::Routine TextWriter::Type(std::function<void()> callback)
{
    const std::string message = m_message;
    std::string shown;
    for (std::size_t i = 0; i < message.size();)
    {
        std::size_t length = CharacterLength(message, i);
        // For "<b>hi</b>" the closing tag is found at 5, so the step is 5 + 4 - 0 = 9 bytes.
        // Without a closing tag the '<' is typed as a plain character.
        if (m_richText && message[i] == '<' && i + 2 < message.size() && message[i + 2] == '>')
        {
            const std::string closing = std::string("</") + message[i + 1] + ">";
            const std::size_t close = message.find(closing, i + 2);
            if (close != std::string::npos)
            {
                length = close + closing.size() - i;
            }
        }
        shown.append(message, i, length);
        i += length;
        if (Platform::TextLabel* label = Label())
        {
            label->SetText(shown);
        }
        PlayTalk();
        co_await Platform::WaitSeconds{m_typeSpeed};
    }
    // An empty message skips the loop, so its callback runs without a typing delay.
    if (callback)
    {
        callback();
    }
}

}
