#pragma once

#include "platform/engine/Component.h"

namespace QVCore::Utils {

// Component base of the framework's behaviours (pop-ups, scene singletons). It is where requests a
// component starts for web images are tied to its lifetime, so that a destroyed component never
// receives their results; the web-image service attaches that behaviour when it exists.
class BaseBehaviour : public Platform::Component {
};

}
