#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include "core/UI/PopUpSchemaReporter.h"
#include "core/UI/UIAnimator.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::UI
{

// Base of every modal window. A pop-up is a template instantiated under the framework canvas (the
// canvas of `Zazoruze.Core`), drawn above everything already there, counted while it lives, and
// closed through `Close`: the negative button sound, then the "Outro" state of the `UIAnimator` on
// its object when it has one (else at once), then the closed callback and the object's destroy.
// Destroying the object by any other means (a scene change) skips the callback but still uncounts
// the pop-up and raises `CoreEvents.PopupClosed`.
//
// Contracts:
// - Only a pop-up that was set up (`InitialiseBase`) is counted, and only a counted pop-up is
//   uncounted and reported closed when destroyed.
// - `Close` runs once: a second call (the back button during "Outro") does nothing, so the
//   callback runs and the analytics event is closed at most once.
// - The closed callback runs at most once; one that throws is caught and reported, and the pop-up
//   is destroyed all the same. The callback may destroy the pop-up's object at once
//   (`Platform::DestroyNow`): the close path then stops touching the pop-up, and the analytics
//   event is still closed.
// - With exactly one pop-up open the back button closes it when `AllowHardBackButtonPress`; with
//   two or more it closes none.
//
// Templates are named by resource path (`Platform::Resources`). Main thread only.
class PopUpBase : public Utils::BaseBehaviour
{
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";
    static constexpr const char* CLOSE_TYPE_CLOSE = "Close";

    // Instantiates the template at `path` under the framework canvas and sets up its T component
    // with the callback. Null, with nothing instantiated, when there is no framework canvas or no
    // such template; null (the copy left on the canvas, uncounted) when the template has no T.
    template<class T>
    static T* ShowPopup(const std::string& path, std::function<void()> closedCallback);
    // The common set-up of an instance already made: parent it to the canvas as its last child,
    // raise `CoreEvents.PopupShown` and `InitialiseBase`. Null without a canvas or a T component.
    template<class T>
    static T* InitialisePopup(Platform::SceneObject* instance, std::function<void()> closedCallback);

    // The class of the pop-up component on the root of the template at `path`, or none when there
    // is no such template or it carries no pop-up. The template is built inactive for the look and
    // destroyed again within the call, so none of its hooks run.
    static std::optional<std::type_index> PopUpClassOf(const std::string& path);

    // Stores the callback, counts the pop-up, finds its animator and starts taking the back button.
    // A second call does nothing.
    void InitialiseBase(std::function<void()> closedCallback);

    void Close();
    // The close button's handler: close type "Close" unless one was recorded, then `Close`;
    // nothing once the pop-up is closing.
    void OnClosedPopUpPressed();

    // Opens the pop-up's "player_popup" event once; later calls keep the first key.
    void CreateSchema();
    // The open event; none when `CreateSchema` opened none or the pop-up has closed it (a later
    // read would open a stray new one).
    std::optional<PopUpSchema> GetSchema() const;
    // The class's full name, namespaces joined by "." ("QVCore.UI.PopUpInfo").
    std::string GetPopupTypeName() const;

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static std::int32_t NumPopupsActive() { return s_popupsActive; }

    virtual void HandleBackPressed();
    virtual bool AllowHardBackButtonPress() const { return true; }

    // Whether `Close` has run; the pop-up may still be playing "Outro".
    bool IsClosing() const { return m_closing; }
    bool IsCounted() const { return m_counted; }
    // The animator found at set-up, or null.
    UIAnimator* GetUIAnimator() const { return m_uiAnimator.Get(); }

protected:
    // Runs when the pop-up's object is destroyed, whatever destroyed it, after the base has
    // cancelled the pop-up's web images (so an uncounted pop-up cancels them too). Overrides call
    // this base.
    void HandleDestroyed() override;

private:
    static Platform::SceneObject* FrameworkCanvas();
    static Platform::SceneObject* InstantiateTemplate(const std::string& path);
    static void PlaceOnCanvas(Platform::SceneObject& instance, Platform::SceneObject& canvas);
    static void RaisePopupShown(PopUpBase& popUp);

    // Starts "Outro" with `FinishClose` as its end; false when it cannot start.
    bool TryPlayOutro();
    // Runs the closed callback, then destroys the object unless the callback already did.
    void FinishClose();
    // The open event of `key` for a pop-up of type `popupType`; none for a key below 0 or
    // without a reporter. Needs no pop-up, so a close can finish after its pop-up is gone.
    static std::optional<PopUpSchema> JoinSchema(std::int32_t key, const std::string& popupType);

    static inline std::int32_t s_popupsActive = 0;

    std::function<void()> m_closedcallback;
    Platform::EventConnection m_backPressedConnection;
    Platform::Ref<UIAnimator> m_uiAnimator;
    std::int32_t m_analyticSchemaKey = -1;
    bool m_counted = false;
    bool m_closing = false;
    bool m_schemaClosed = false;
};

template<class T>
T* PopUpBase::ShowPopup(const std::string& path, std::function<void()> closedCallback)
{
    if (FrameworkCanvas() == nullptr)
    {
        return nullptr;
    }
    return InitialisePopup<T>(InstantiateTemplate(path), std::move(closedCallback));
}

template<class T>
T* PopUpBase::InitialisePopup(Platform::SceneObject* instance, std::function<void()> closedCallback)
{
    Platform::SceneObject* canvas = FrameworkCanvas();
    if (canvas == nullptr || instance == nullptr)
    {
        return nullptr;
    }
    PlaceOnCanvas(*instance, *canvas);
    T* popUp = instance->GetComponent<T>();
    if (popUp == nullptr)
    {
        return nullptr;
    }
    const Platform::Ref<T> alive(popUp);
    RaisePopupShown(*popUp);
    if (!alive)
    {
        return nullptr;
    }
    popUp->InitialiseBase(std::move(closedCallback));
    return alive.Get();
}

}
