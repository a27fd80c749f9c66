/*
 * Forwards each static finger query to the core object, which is fetched anew on every call; the
 * null test comes first, so without a core the answer is false.
 */
#include "core/Input/QVInput.h"

#include "core/Zazoruze.h"

namespace QVCore::Input
{

bool QVInput::GetMouseButtonDown(std::int32_t fingerIndex)
{
    const CoreAccess* core = Zazoruze::Core();
    return core != nullptr && core->GetMouseButtonDown(fingerIndex);
}

bool QVInput::GetMouseButton(std::int32_t fingerIndex)
{
    const CoreAccess* core = Zazoruze::Core();
    return core != nullptr && core->GetMouseButton(fingerIndex);
}

bool QVInput::GetMouseButtonUp(std::int32_t fingerIndex)
{
    const CoreAccess* core = Zazoruze::Core();
    return core != nullptr && core->GetMouseButtonUp(fingerIndex);
}

}
