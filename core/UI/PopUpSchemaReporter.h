#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{
class Application;
}

namespace QVCore::UI
{

// Where pop-ups keep their open "player_popup" analytics event. The schema-event layer implements
// it and installs it for the application with `Install`; until one is installed no pop-up event is
// recorded and every pop-up answers as one that carries no event. Keys are those the reporter hands
// out (0 or more). Main thread only.
class PopUpSchemaReporter
{
public:
    static constexpr const char* EVENT_NAME = "player_popup";

    virtual ~PopUpSchemaReporter() = default;

    // Opens a new event for the pop-up type (the class's full name); its key, or -1 when none was
    // opened.
    virtual std::int32_t OpenEvent(const std::string& popupType) = 0;
    // Reads the open event of the key, made anew when it is no longer held, and sets its type.
    virtual void JoinEvent(std::int32_t key, const std::string& popupType) = 0;
    virtual void SetCloseType(std::int32_t key, const std::string& closeType) = 0;
    virtual bool HasSetCloseType(std::int32_t key) const = 0;
    virtual void SetValue(std::int32_t key, std::int32_t value) = 0;
    // Logs the event of the key and lets it go.
    virtual void CloseEvent(std::int32_t key) = 0;

    // Installs the reporter for the current application (null removes it); nothing without one.
    static void Install(std::shared_ptr<PopUpSchemaReporter> reporter);
    // The current application's reporter, or null.
    static std::shared_ptr<PopUpSchemaReporter> Current();
};

// One pop-up's open event as `PopUpBase::GetSchema` hands it out: the reporter and the key. Use it
// at once; it does not outlive the call that asked for it in any useful way.
class PopUpSchema
{
public:
    PopUpSchema(std::shared_ptr<PopUpSchemaReporter> reporter, std::int32_t key)
        : m_reporter(std::move(reporter)), m_key(key)
    {
    }

    // How the pop-up was closed ("Close", "accept", "reject", "No Thanks", ...).
    void SetCloseType(const std::string& closeType) { m_reporter->SetCloseType(m_key, closeType); }
    bool HasSetCloseType() const { return m_reporter->HasSetCloseType(m_key); }
    void SetValue(std::int32_t value) { m_reporter->SetValue(m_key, value); }
    std::int32_t Key() const { return m_key; }

private:
    std::shared_ptr<PopUpSchemaReporter> m_reporter;
    std::int32_t m_key;
};

}
