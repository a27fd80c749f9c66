/*
 * Carries a pop-up from template to destruction. Set-up counts it and connects the back button;
 * closing plays the outro or finishes at once, and destruction uncounts it. The shared count is
 * passed to listeners and decides whether the back button acts. Sounds, events and callbacks run
 * outside code that may destroy the pop-up, so members are touched after such calls only through a
 * handle that still resolves.
 */
#include "core/UI/PopUpBase.h"

#include <exception>
#include <typeinfo>

#include "core/Debugging/Debugger.h"
#include "core/Debugging/SharedSystems.h"
#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "core/UI/ButtonSounds.h"
#include "core/Utils/SingletonRegistry.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace QVCore::UI
{

Platform::SceneObject* PopUpBase::FrameworkCanvas()
{
    CoreAccess* core = Zazoruze::Core();
    return core != nullptr ? core->GetCanvas().Get() : nullptr;
}

Platform::SceneObject* PopUpBase::InstantiateTemplate(const std::string& path)
{
    // Built straight under the canvas, so that the copy's creation hooks already see their canvas.
    Platform::SceneObject* instance = Platform::Resources::Instantiate(path, FrameworkCanvas());
    if (instance == nullptr)
    {
        Debugging::Debugger::Warning("No pop-up template at \"" + path + "\"", Debugging::SharedSystems::POPUP_MANAGER);
    }
    return instance;
}

std::optional<std::type_index> PopUpBase::PopUpClassOf(const std::string& path)
{
    if (!Platform::Resources::HasTemplate(path))
    {
        return std::nullopt;
    }
    // The inactive holder must exist before the copy is made, so that the copy is never active.
    // The copy was never set up, so destroying it changes no count and raises no closed event.
    Platform::SceneObject* holder = Platform::SceneObject::Create("PopUpTemplateProbe");
    holder->SetActive(false);
    std::optional<std::type_index> popUpClass;
    if (Platform::SceneObject* copy = Platform::Resources::Instantiate(path, holder))
    {
        if (const PopUpBase* popUp = copy->GetComponent<PopUpBase>())
        {
            // Dereferencing gives the most derived class rather than PopUpBase, and the index
            // stays valid after the copy is destroyed.
            popUpClass = std::type_index(typeid(*popUp));
        }
    }
    Platform::DestroyNow(holder);
    return popUpClass;
}

void PopUpBase::PlaceOnCanvas(Platform::SceneObject& instance, Platform::SceneObject& canvas)
{
    // A copy from InstantiateTemplate already has this parent; an instance handed straight to
    // InitialisePopup may not.
    if (instance.Parent() != &canvas)
    {
        instance.SetParent(&canvas, false);
    }
    instance.SetAsLastSibling();
}

void PopUpBase::RaisePopupShown(PopUpBase& popUp)
{
    Events::CoreEvents::SendPopupShownEvent(Platform::Ref<PopUpBase>(popUp));
}

void PopUpBase::InitialiseBase(std::function<void()> closedCallback)
{
    if (m_counted)
    {
        return;
    }
    m_closedcallback = std::move(closedCallback);
    ++s_popupsActive;
    // Set before the event goes out, so that a listener destroying the pop-up still gets it
    // uncounted.
    m_counted = true;
    m_uiAnimator = GetComponent<UIAnimator>();
    const Platform::Ref<PopUpBase> self(this);
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    if (!self)
    {
        return;
    }
    // The connection is a member, so the handler cannot outlive the pop-up it calls.
    m_backPressedConnection = Events::CoreEvents::SystemBackPressed.Connect([this] { HandleBackPressed(); });
}

void PopUpBase::Close()
{
    if (m_closing)
    {
        return;
    }
    // Set before any outside call, so a nested Close from a sound or callback returns at the check
    // above.
    m_closing = true;
    // Any of the calls below may end in code that destroys the pop-up at once (a closed callback
    // with "destroy now", a sound or animation hook); what the close still needs afterwards is
    // copied first, and the pop-up is only touched again while the handle resolves.
    const Platform::Ref<PopUpBase> self(this);
    // A key of -1 makes JoinSchema return none, so a pop-up without an open event logs nothing.
    const std::int32_t schemaKey = m_schemaClosed ? -1 : m_analyticSchemaKey;
    const std::string popupType = GetPopupTypeName();
    ButtonSounds::PlayNegative();
    const bool outroPlaying = self && TryPlayOutro();
    if (!outroPlaying && self)
    {
        FinishClose();
    }
    // Without an outro the closed callback has already run here, so a close type it recorded is
    // still logged. With one, the event is closed without waiting for the animation to end.
    if (JoinSchema(schemaKey, popupType))
    {
        if (std::shared_ptr<PopUpSchemaReporter> reporter = PopUpSchemaReporter::Current())
        {
            reporter->CloseEvent(schemaKey);
        }
        if (PopUpBase* popUp = self.Get())
        {
            popUp->m_schemaClosed = true;
        }
    }
}

bool PopUpBase::TryPlayOutro()
{
    UIAnimator* animator = m_uiAnimator.Get();
    if (animator == nullptr || !animator->HasAnimationStateWithName(ANIM_OUTRO))
    {
        return false;
    }
    const Platform::Ref<PopUpBase> self(this);
    // Captures the handle instead of the object, because a scene change may destroy the pop-up
    // before the animation ends.
    return animator->PlayAnimation(ANIM_OUTRO, [self] {
        if (PopUpBase* popUp = self.Get())
        {
            popUp->FinishClose();
        }
    });
}

void PopUpBase::FinishClose()
{
    const Platform::Ref<PopUpBase> self(this);
    // Moving the callback into a local empties the member, so it cannot run twice, and keeps the
    // function alive if it destroys the pop-up that held it.
    if (std::function<void()> callback = std::exchange(m_closedcallback, {}))
    {
        try
        {
            callback();
        }
        catch (const std::exception& error)
        {
            if (Platform::Application* app = Platform::Application::Current())
            {
                app->ReportError(std::string("Pop-up closed callback threw: ") + error.what());
            }
        }
        catch (...)
        {
            if (Platform::Application* app = Platform::Application::Current())
            {
                app->ReportError("Pop-up closed callback threw");
            }
        }
    }
    if (PopUpBase* popUp = self.Get())
    {
        Platform::Destroy(&popUp->Owner());
    }
}

void PopUpBase::OnClosedPopUpPressed()
{
    if (m_closing)
    {
        return;
    }
    // A type recorded earlier, such as "accept", is kept.
    if (std::optional<PopUpSchema> schema = GetSchema(); schema && !schema->HasSetCloseType())
    {
        schema->SetCloseType(CLOSE_TYPE_CLOSE);
    }
    Close();
}

void PopUpBase::CreateSchema()
{
    // A failed open leaves the key at -1, so a later call tries again.
    if (m_analyticSchemaKey >= 0)
    {
        return;
    }
    if (std::shared_ptr<PopUpSchemaReporter> reporter = PopUpSchemaReporter::Current())
    {
        m_analyticSchemaKey = reporter->OpenEvent(GetPopupTypeName());
    }
}

std::optional<PopUpSchema> PopUpBase::GetSchema() const
{
    if (m_schemaClosed)
    {
        return std::nullopt;
    }
    return JoinSchema(m_analyticSchemaKey, GetPopupTypeName());
}

std::optional<PopUpSchema> PopUpBase::JoinSchema(std::int32_t key, const std::string& popupType)
{
    if (key < 0)
    {
        return std::nullopt;
    }
    std::shared_ptr<PopUpSchemaReporter> reporter = PopUpSchemaReporter::Current();
    if (!reporter)
    {
        return std::nullopt;
    }
    // Joining comes before the handle is returned, so its setters find an event held under the
    // key.
    reporter->JoinEvent(key, popupType);
    return PopUpSchema(std::move(reporter), key);
}

std::string PopUpBase::GetPopupTypeName() const
{
    return Utils::SingletonRegistry::FullTypeName(typeid(*this));
}

void PopUpBase::HandleBackPressed()
{
    // A pop-up playing its outro is still counted. If one is closing while another is open, the
    // count is 2 and the back button closes neither.
    if (s_popupsActive == 1 && AllowHardBackButtonPress())
    {
        Close();
    }
}

void PopUpBase::HandleDestroyed()
{
    if (!m_counted)
    {
        return;
    }
    m_counted = false;
    // Sent before the count drops: when one of two pop-ups goes, listeners here still read 2,
    // while the UI event below carries 1.
    Events::CoreEvents::SendPopupClosedEvent(Platform::Ref<PopUpBase>(this));
    --s_popupsActive;
    Events::UIEvents::SendPopUpClosedEvent(s_popupsActive);
    m_backPressedConnection.Disconnect();
}

}
