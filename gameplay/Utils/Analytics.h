#pragma once

#include "platform/engine/Component.h"

namespace QVGameplay
{

// A scene component that starts the third-party analytics services: at creation it sets the
// engine's target frame rate to 60; before its first frame it starts the progression-analytics
// service, has the crash reporter check its dependencies (keeping its default app instance when
// they are available, else logging the status) and starts the social service, which reports an
// app activation once started and again on every resume. Main thread only.
class Analytics : public Platform::Component
{
public:
    void OnCreated() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;

private:
    void ReportActivation();

    bool m_socialInitialised = false;
};

}
