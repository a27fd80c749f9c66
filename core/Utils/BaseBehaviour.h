#pragma once

#include <string>
#include <vector>

#include "core/Utils/WebImage.h"
#include "platform/engine/Component.h"

namespace QVCore::Utils {

// Component base of the framework's behaviours (pop-ups, animators, scene singletons). Web images
// requested through `ImageRequest` are tied to the component's lifetime: their cancel keys are
// cancelled when it is destroyed, so a destroyed component never receives their results.
//
// Every way out cancels: the destroyed hook does it before `HandleDestroyed`, and the destructor
// does it again for a component whose hook never ran (never created) or whose subclass overrode
// `OnDestroyed` without calling this base. Subclasses put their destruction work in
// `HandleDestroyed`. Main thread only.
class BaseBehaviour : public Platform::Component {
public:
    ~BaseBehaviour() override;

    // Records `cancelKey` (when not empty), then `WebImage::Request` with the same arguments.
    void ImageRequest(const std::string& url, WebImage::SuccessCallback callback,
                      WebImage::FailedCallback failedCallback = {}, WebImage::ProgressCallback progressCallback = {},
                      const std::string& cancelKey = {}, float requestTimeout = -1.0f);
    // Cancels every recorded key, then forgets them.
    void CancelRequests();

    void OnDestroyed() override;

protected:
    // Runs when the component is destroyed, after its web images are cancelled.
    virtual void HandleDestroyed() {}

private:
    std::vector<std::string> m_imageRequests;
};

}
