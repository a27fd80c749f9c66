#pragma once

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Routine.h"

namespace QVCore::Utils {

// Hosts routines for plain objects that are not components (the back-end client, the web-image
// loader). Its routines run on the main thread once per frame like any component's, and live as
// long as the helper, which is kept across scene loads.
class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    Platform::RoutineHandle Run(Platform::Routine routine) { return StartRoutine(std::move(routine)); }
    void Stop(Platform::RoutineHandle handle) { StopRoutine(handle); }

protected:
    void Init() override {}
};

}
