#pragma once

#include <string>

#include "gameplay/Widgets/CounterWidget.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// Shows one named resource of the `ResourcesManager` as prefix + the value with thousands
// separators + suffix, rolling towards each new value. The scene sets the resource id and the label
// before the first frame, when the widget reads the manager and starts rolling. Main thread only.
class ResourcesWidget : public CounterWidget
{
public:
    void SetResource(std::string resourceId) { m_resource = std::move(resourceId); }
    const std::string& Resource() const { return m_resource; }

    // The counter jumps to the manager's value of the resource.
    void Init();

    void OnCreated() override;
    void OnStart() override;

protected:
    std::string CounterText(std::int64_t shown) const override;

private:
    std::string m_resource;
    Platform::EventConnection m_valueChanged;
};

}
