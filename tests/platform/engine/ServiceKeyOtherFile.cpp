#include "platform/engine/Application.h"

namespace {

// The same name as a type in another file's anonymous namespace: the two must stay two services.
struct Registration {
    explicit Registration(Platform::Application&) {}
    int marker = 2;
};

}

int ServiceKeyOtherFileMarker(Platform::Application& app)
{
    return app.Service<Registration>().marker;
}
