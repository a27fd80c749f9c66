#pragma once

#include <string>
#include <utility>

#include "platform/engine/Component.h"

namespace QVGameCore::Interface
{

// The scene component that hands the load gate its loading-screen template, named by resource
// path (empty: none). Set by the scene builder before the start-up component runs. Main thread only.
class GameCoreInterface : public Platform::Component
{
public:
    const std::string& GetLoadingScreenTemplate() const { return m_loadingScreenTemplate; }
    void SetLoadingScreenTemplate(std::string resourcePath) { m_loadingScreenTemplate = std::move(resourcePath); }

private:
    std::string m_loadingScreenTemplate;
};

}
