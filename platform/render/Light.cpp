/*
 * Registers the light with the render service on enable and unregisters it on disable, when a
 * service is available.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderService.h"

namespace Platform {

void Light::OnEnabled()
{
    if (RenderService* service = RenderService::Current()) {
        service->Register(*this);
    }
}

void Light::OnDisabled()
{
    if (RenderService* service = RenderService::Existing()) {
        service->Unregister(*this);
    }
}

}
