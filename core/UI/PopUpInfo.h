#pragma once

#include <optional>
#include <string>

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVCore::UI
{

// The framework's information pop-up: a message and a button that closes it. Its template sets
// the body label. Main thread only.
class PopUpInfo : public PopUpBase
{
public:
    // Shows the text in the body label when it is given and not empty and the label exists;
    // otherwise the template's own text stays.
    void Init(const std::optional<std::string>& bodyTextOverride);

    void SetBodyText(Platform::TextLabel* label) { m_bodyText = label; }
    Platform::TextLabel* GetBodyText() const { return m_bodyText.Get(); }

private:
    Platform::Ref<Platform::TextLabel> m_bodyText;
};

}
