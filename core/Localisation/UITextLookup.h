#pragma once

#include <string>

#include "core/Localisation/TextKeyLookup.h"
#include "platform/engine/Component.h"

namespace Platform
{
class TextLabel;
}

namespace QVLocalisation::Localisation
{

// Localises the text label on its own object from a key set in the scene: when it is created and
// on every SetText, the label shows the key's text in the current language. A key that arrives
// before the localisation service exists is looked up again each frame until the service is
// there. Main thread only.
class UITextLookup : public Platform::Component
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void OnTextLocalised() = 0;
    };

    explicit UITextLookup(std::string stringKey = {}) : m_stringKey(std::move(stringKey)) {}

    void SetText(const std::string& key);
    void LookupText();
    // Not owned; it must outlive this component or be cleared with SetDelegate(nullptr).
    void SetDelegate(IDelegate* lookupDelegate) { m_delegate = lookupDelegate; }

    void OnCreated() override;
    void OnFrame() override;

private:
    std::string m_stringKey;
    TextKeyLookup m_lookup;
    IDelegate* m_delegate = nullptr;
};

// Sets the alpha of a label's colour to the smaller of alpha and 1, keeping red, green and blue.
class TextExtensions
{
public:
    TextExtensions() = delete;
    static void SetTextAlpha(Platform::TextLabel& text, float alpha);
};

}
