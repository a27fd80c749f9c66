#pragma once

#include <memory>

#include "core/UI/PopUpSchemaReporter.h"

namespace QVAnalytics::Analytics
{

class AnalyticsManager;
class PlayerPopupSchema;

// Keeps the pop-ups' "player_popup" events as keyed open events of the schema manager. Holds the
// manager weakly: once it is gone every operation does nothing and opens nothing. Main thread only.
class SchemaPopUpReporter : public QVCore::UI::PopUpSchemaReporter
{
public:
    explicit SchemaPopUpReporter(std::weak_ptr<AnalyticsManager> manager) : m_manager(std::move(manager)) {}

    std::int32_t OpenEvent(const std::string& popupType) override;
    void JoinEvent(std::int32_t key, const std::string& popupType) override;
    void SetCloseType(std::int32_t key, const std::string& closeType) override;
    bool HasSetCloseType(std::int32_t key) const override;
    void SetValue(std::int32_t key, std::int32_t value) override;
    void CloseEvent(std::int32_t key) override;

private:
    // The open pop-up event under the key, or null.
    std::shared_ptr<PlayerPopupSchema> OpenPopupEvent(std::int32_t key) const;

    std::weak_ptr<AnalyticsManager> m_manager;
};

}
