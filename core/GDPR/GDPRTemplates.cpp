/*
 * Builds the object trees of the consent pop-up and of its extra body and link texts, and
 * registers each builder under the resource path that the pop-up code instantiates. The main
 * builder adds the component first, creates the widgets whose clicks call back into it, and hands
 * over the collected parts at the end. Title, body, link and footer start without text, which
 * PopUpGDPR::Configure fills in. The answer controls and the revoke notice sit in separate groups,
 * so the pop-up changes from one to the other by switching groups on and off.
 */
#include "core/GDPR/GDPRTemplates.h"

#include "core/GDPR/PopUpGDPR.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace QVGDPR::UI
{

namespace
{

using QVCore::UI::TextRole;
using QVCore::UI::UITemplateKit;

constexpr glm::vec2 PANEL_SIZE{900.0f, 1400.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};
constexpr glm::vec2 TEXT_SIZE{800.0f, 160.0f};
constexpr glm::vec2 LINK_SIZE{600.0f, 90.0f};

// Wraps a handler so that it runs against the pop-up only while that still exists. The click holds
// a Ref instead of the raw pointer, so a press arriving after destruction does nothing.
template<class F>
std::function<void()> Bind(PopUpGDPR* popUp, F handler)
{
    const Platform::Ref<PopUpGDPR> target(popUp);
    return [target, handler] {
        if (PopUpGDPR* live = target.Get())
        {
            handler(*live);
        }
    };
}

Platform::SceneObject* MakeGroup(Platform::SceneObject& parent, const char* name)
{
    Platform::SceneObject* group = Platform::SceneObject::Create(name, &parent);
    UITemplateKit::StretchOverParent(*group);
    return group;
}

void BuildPopUpGDPR(Platform::SceneObject& root)
{
    UITemplateKit::StretchOverParent(root);
    auto* popUp = root.AddComponent<PopUpGDPR>();
    UITemplateKit::AddPopUpAnimator(root);
    UITemplateKit::MakeBlocker(root);
    Platform::SceneObject& panel = UITemplateKit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();

    PopUpGDPR::Parts parts;
    parts.title = UITemplateKit::MakeLabel(panel, "GDPRTitle", {0.0f, 600.0f}, {800.0f, 120.0f}, "", TextRole::Title);
    parts.body =
        UITemplateKit::MakeLabel(panel, GDPRTemplates::BODY_LABEL, {0.0f, 420.0f}, TEXT_SIZE, "", TextRole::Body);
    // The empty handler is deliberate: the address is known only when Configure runs, and BindLink
    // attaches the click then.
    parts.link = UITemplateKit::MakeButton(panel, GDPRTemplates::FIRST_LINK_BUTTON, {0.0f, 300.0f}, LINK_SIZE, "", {});
    parts.textGroup = MakeGroup(panel, "GDPRTextGroup");

    parts.acceptGroup = MakeGroup(panel, "GDPRAcceptGroup");
    parts.selectAcceptCheck = UITemplateKit::MakeLabel(*parts.acceptGroup, "GDPRSelectAccept", {60.0f, -250.0f},
                                                       {600.0f, 100.0f}, "", TextRole::RowLabel);
    parts.selectAcceptCheck->Owner().SetActive(false);
    Platform::Button* tickButton =
        UITemplateKit::MakeButton(*parts.acceptGroup, GDPRTemplates::TICK_BUTTON, {-330.0f, -250.0f}, {100.0f, 100.0f},
                                  "", Bind(popUp, [](PopUpGDPR& live) { live.OnTickPressed(); }));
    parts.tick = &UITemplateKit::MakeImage(tickButton->Owner(), GDPRTemplates::TICK_MARK, {0.0f, 0.0f}, {70.0f, 70.0f},
                                           UITemplateKit::BUTTON_COLOUR)
                      ->Owner();
    // The mark's active state is the tick itself, so starting inactive means the pop-up opens
    // unticked and OK cannot be pressed.
    parts.tick->SetActive(false);
    parts.ok = UITemplateKit::MakeButton(*parts.acceptGroup, GDPRTemplates::ACCEPT_BUTTON, {0.0f, -420.0f}, BUTTON_SIZE,
                                         "OK", Bind(popUp, [](PopUpGDPR& live) { live.OnAgreePressed(true); }));
    // Relies on MakeButton placing the caption as the button's first child; there is no null check
    // here, so a change to that layout must be matched on this line.
    parts.textOk = parts.ok->Owner().Child(0)->GetComponent<Platform::TextLabel>();

    parts.noThanks =
        &UITemplateKit::MakeButton(panel, GDPRTemplates::NO_THANKS_BUTTON, {0.0f, -570.0f}, BUTTON_SIZE, "No thanks",
                                   Bind(popUp, [](PopUpGDPR& live) { live.OnAgreePressed(false); }))
             ->Owner();
    parts.noThanks->SetActive(false);
    parts.footer = UITemplateKit::MakeLabel(panel, "GDPRFooter", {0.0f, -660.0f}, {800.0f, 70.0f}, "", TextRole::Hint);
    parts.footer->Owner().SetActive(false);

    // Its OK button has the same position and size as the accept button, so only one of the two
    // groups should be active at a time.
    parts.revokeGroup = MakeGroup(panel, GDPRTemplates::REVOKE_GROUP);
    UITemplateKit::MakeButton(*parts.revokeGroup, GDPRTemplates::CLOSE_BUTTON, {0.0f, -420.0f}, BUTTON_SIZE, "OK",
                              Bind(popUp, [](PopUpGDPR& live) { live.OnClosedPopUpPressed(); }));
    parts.revokeGroup->SetActive(false);
    // OnCreated reads the tick and the OK caption, so the parts have to be in place before it
    // runs.
    popUp->SetParts(parts);
}

// The label is a child of the root, not a component on it, which is why LabelOf also looks at the
// first child.
void BuildBodyText(Platform::SceneObject& root)
{
    UITemplateKit::MakeLabel(root, "GDPRBodyCopy", {0.0f, 0.0f}, TEXT_SIZE, "", TextRole::Body);
}

void BuildLinkText(Platform::SceneObject& root)
{
    UITemplateKit::MakeButton(root, "GDPRLinkCopy", {0.0f, 0.0f}, LINK_SIZE, "", {});
}

}

void GDPRTemplates::Register()
{
    Platform::Resources::RegisterTemplate(PopUpGDPR::TEMPLATE_PATH, BuildPopUpGDPR);
    Platform::Resources::RegisterTemplate(PopUpGDPR::BODY_TEXT_TEMPLATE, BuildBodyText);
    Platform::Resources::RegisterTemplate(PopUpGDPR::LINK_TEXT_TEMPLATE, BuildLinkText);
}

}
