#pragma once

namespace QVGDPR::UI
{

// The consent pop-up's templates, registered by resource path (`PopUpGDPR::TEMPLATE_PATH` and its
// two text sub-templates). Buttons are named so that scripts and tests can press them.
class GDPRTemplates
{
public:
    static constexpr const char* TICK_BUTTON = "GDPRTickButton";
    static constexpr const char* ACCEPT_BUTTON = "GDPRAcceptButton";
    static constexpr const char* NO_THANKS_BUTTON = "GDPRNoThanksButton";
    static constexpr const char* CLOSE_BUTTON = "GDPRCloseButton";
    static constexpr const char* FIRST_LINK_BUTTON = "GDPRLink";
    static constexpr const char* BODY_LABEL = "GDPRBody";
    static constexpr const char* TICK_MARK = "GDPRTick";
    static constexpr const char* REVOKE_GROUP = "GDPRRevokeGroup";

    GDPRTemplates() = delete;

    // Registers the templates with the current application, which must exist. Main thread only.
    static void Register();
};

}
