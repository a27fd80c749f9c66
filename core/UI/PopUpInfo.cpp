/*
 * Replaces the body label's text only when the caller supplies a non-empty one.
 */
#include "core/UI/PopUpInfo.h"

namespace QVCore::UI
{

void PopUpInfo::Init(const std::optional<std::string>& bodyTextOverride)
{
    Platform::TextLabel* label = m_bodyText.Get();
    if (label != nullptr && bodyTextOverride && !bodyTextOverride->empty())
    {
        label->SetText(*bodyTextOverride);
    }
}

}
