#pragma once

#include <memory>
#include <utility>

#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"

namespace SettingsTest
{

// The settings manager's offline default as a document the test holds: the manager reads it when
// initialised, and a test may change or replace it afterwards.
class DocumentSource final : public QVGameSettings::GameSettings::GameSettingsManager::IDelegate
{
public:
    explicit DocumentSource(std::shared_ptr<QVGameSettings::GameSettings::GameSettings> initial = {})
        : document(std::move(initial))
    {
    }

    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GetGameSettings() override { return document; }

    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> document;
};

}
