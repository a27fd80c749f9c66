/*
 * Gives the masked object a rectangle transform, adding one if needed.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/RectangleTransform.h"

namespace Platform {

RectMask::RectMask() : UiBehaviour(UiKind::RectMask)
{
    RectangleTransform::Ensure(Owner());
}

}
