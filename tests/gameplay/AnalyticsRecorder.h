#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Analytics/AnalyticsHandler.h"
#include "core/Analytics/Provider.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/SchemaProviders.h"
#include "core/Zazoruze.h"

namespace GameplayTest
{

// Puts a named-event handler and a schema-event manager in the hub, each with one sink that only
// records: the named events with their filtered parameter tables and the schema events with
// their tables. No sink of the framework is built, so nothing leaves the test. Make it after the
// application's hub is set up; the hub holds both weakly, so analytics stop when it goes.
class AnalyticsRecorder
{
public:
    struct NamedEvent
    {
        std::string name;
        Dynamic parameters;  // a table, empty for an event without one
    };
    struct SchemaEvent
    {
        std::string name;
        Dynamic data;  // a table
    };

    AnalyticsRecorder()
    {
        m_handler->RegisterProvider(m_named);
        m_manager->RegisterProvider(m_schemas);
        QVCore::Zazoruze::InitialiseAnalyticsZazoruze(m_handler, m_manager);
    }

    const std::vector<NamedEvent>& Named() const { return m_named->events; }
    const std::vector<SchemaEvent>& Schemas() const { return m_schemas->events; }
    // The named / schema events called `name`, in order.
    std::vector<NamedEvent> Named(const std::string& name) const { return Called(m_named->events, name); }
    std::vector<SchemaEvent> Schemas(const std::string& name) const { return Called(m_schemas->events, name); }
    // The keys of a table in their order.
    static std::vector<std::string> Keys(const Dynamic& table)
    {
        std::vector<std::string> keys;
        if (table.AsTable() == nullptr)
        {
            return keys;
        }
        for (const auto& [key, value] : *table.AsTable())
        {
            keys.emplace_back(key);
        }
        return keys;
    }
    void Clear()
    {
        m_named->events.clear();
        m_schemas->events.clear();
    }

private:
    template<class Event>
    static std::vector<Event> Called(const std::vector<Event>& events, const std::string& name)
    {
        std::vector<Event> found;
        for (const Event& event : events)
        {
            if (event.name == name)
            {
                found.push_back(event);
            }
        }
        return found;
    }

    struct NamedSink final : QVAnalytics::Analytics::Provider
    {
        NamedSink() : Provider("recorder") {}
        void StartSession() override {}
        void FlushSession() override {}
        void LogAdEventInternal(const std::string&) override {}
        void LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters) override
        {
            events.push_back({eventName, Dynamic(parameters != nullptr ? *parameters : Dynamic::Table())});
        }
        void LogErrorEventInternal(const std::string&, const std::string&) override {}
        void StartTimedEventInternal(const std::string&, const Dynamic::Table*) override {}
        void StopTimedEventInternal(const std::string&) override {}
        std::vector<NamedEvent> events;
    };
    struct SchemaSink final : QVAnalytics::Analytics::BaseProvider
    {
        void LogEventInternal(QVAnalytics::Analytics::BaseSchema& schema) override
        {
            events.push_back({schema.EventName().value_or(std::string()), Dynamic(schema.GetDataHastable())});
        }
        std::vector<SchemaEvent> events;
    };

    std::shared_ptr<NamedSink> m_named = std::make_shared<NamedSink>();
    std::shared_ptr<SchemaSink> m_schemas = std::make_shared<SchemaSink>();
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> m_handler =
        std::make_shared<QVAnalytics::Analytics::AnalyticsHandler>([](const Dynamic::List&) {});
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> m_manager =
        std::make_shared<QVAnalytics::Analytics::AnalyticsManager>(QVAnalytics::Analytics::SchemaStreamEnvironment{});
};

}
