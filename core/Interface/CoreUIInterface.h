#pragma once

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::Interface
{

// The scene component that hands the framework UI its templates and its canvas. Templates are
// named by resource path (empty: none); the canvas is the scene object that carries the framework
// canvas. Fields are set by the scene builder before the start-up component runs. Main thread only.
class CoreUIInterface : public Platform::Component
{
public:
    const std::string& GetInfoPopUp() const { return m_infoPopUp; }
    const std::string& GetForceConnectionPopUp() const { return m_forceConnectionPopUp; }
    const std::string& GetIDFAPopUp() const { return m_idfaPopUp; }
    const std::string& GetQuorvinIDFAPopUp() const { return m_quorvinIdfaPopUp; }
    // Empty when the scene gives no canvas or it has been destroyed.
    Platform::Ref<Platform::SceneObject> GetCanvas() const { return m_canvas; }

    void SetInfoPopUp(std::string resourcePath) { m_infoPopUp = std::move(resourcePath); }
    void SetForceConnectionPopUp(std::string resourcePath) { m_forceConnectionPopUp = std::move(resourcePath); }
    void SetIDFAPopUp(std::string resourcePath) { m_idfaPopUp = std::move(resourcePath); }
    void SetQuorvinIDFAPopUp(std::string resourcePath) { m_quorvinIdfaPopUp = std::move(resourcePath); }
    void SetCanvas(Platform::Ref<Platform::SceneObject> canvas) { m_canvas = canvas; }

private:
    std::string m_infoPopUp;
    std::string m_forceConnectionPopUp;
    std::string m_idfaPopUp;
    std::string m_quorvinIdfaPopUp;
    Platform::Ref<Platform::SceneObject> m_canvas;
};

}
