#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RawImage.h"

namespace QVCore::UI
{

// A button to the publisher's page: the remote `links.publishingLink`. Without a link the button
// hides itself before its first frame. A press sends "settings_publish_pressed" and opens the
// link when it is an http or https address. Its banner is downloaded by the web-image service,
// which the framework does not have yet; until then the template's own image stays. Main thread
// only.
class PublishButton : public Platform::Component
{
public:
    static constexpr const char* PRESSED_EVENT = "settings_publish_pressed";
    static constexpr const char* BANNER_CANCEL_KEY = "PublishingBanner";

    void SetBanner(Platform::RawImage* banner) { m_banner = banner; }

    // The remote publishing link; empty without one.
    std::string GetURL() const;
    void OnPublishPressed();

    void OnStart() override;

private:
    Platform::Ref<Platform::RawImage> m_banner;
    std::string m_url;
};

}
