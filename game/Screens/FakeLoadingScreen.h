#pragma once

#include "core/Utils/BaseBehaviour.h"
#include "platform/engine/Event.h"

// Keeps the framework's loading screen up until the first stage exists: when created it registers
// itself with the load gate (`Zazoruze.GameCore`), and at the first `LevelGeneratedEvent` it
// unregisters and destroys its own scene object. The first level load always loads its stage
// scene, so that event does come. Main thread only.
class FakeLoadingScreen : public QVCore::Utils::BaseBehaviour
{
public:
    void OnCreated() override;

protected:
    void HandleDestroyed() override;

private:
    void OnLevelGenerated();

    Platform::EventConnection m_levelGenerated;
    bool m_done = false;
};
