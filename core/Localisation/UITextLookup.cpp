/*
 * Puts looked-up texts on the label beside the component; SetText, creation and the per-frame
 * retry all pass through LookupText.
 */
#include "core/Localisation/UITextLookup.h"

#include <algorithm>
#include <optional>

#include "platform/ui/TextLabel.h"

namespace QVLocalisation::Localisation
{

void UITextLookup::SetText(const std::string& key)
{
    m_stringKey = key;
    LookupText();
}

void UITextLookup::LookupText()
{
    std::optional<std::string> text = m_lookup.Lookup(m_stringKey);
    if (!text)
    {
        // No text means nothing is to change, so the label keeps what it shows and the delegate is
        // not called.
        return;
    }
    if (auto* label = GetComponent<Platform::TextLabel>())
    {
        label->SetText(std::move(*text));
        if (m_delegate != nullptr)
        {
            m_delegate->OnTextLocalised();
        }
    }
}

void UITextLookup::OnCreated()
{
    LookupText();
}

void UITextLookup::OnFrame()
{
    // Once a lookup has reached the service, a frame costs only this test.
    if (m_lookup.IsPending())
    {
        LookupText();
    }
}

void TextExtensions::SetTextAlpha(Platform::TextLabel& text, float alpha)
{
    Platform::Colour colour = text.GetColour();
    colour.a = std::min(alpha, 1.0f);
    text.SetColour(colour);
}

}
