/*
 * Drives the game session and passes events to the registered sinks in the order they were added.
 * Start-up settles the session id, then the sinks, then the install event; pause and resume later
 * move the session on. Open events wait in two maps, one by class and one by key, until they are
 * closed or a flush logs them all. Each schema copies the session id when it is constructed, so
 * the id has to be settled before an event is built.
 */
#include "core/Analytics/Schemas/AnalyticsManager.h"

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/VendorID.h"
#include "core/Zazoruze.h"
#include "records/GameSettings/FrameworkSettings.h"

namespace QVAnalytics::Analytics
{

AnalyticsManager::AnalyticsManager(SchemaStreamEnvironment environment) : m_environment(std::move(environment)) {}

void AnalyticsManager::Initialize(const std::optional<std::string>& userId)
{
    TryGenerateNewSessionID(false);
    std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings> settings =
        m_environment.firehoseSettings ? m_environment.firehoseSettings() : nullptr;
    // A missing settings getter and null settings both count as disabled, and then neither sink is
    // added.
    if (settings && settings->enabled)
    {
        RegisterProvider(std::make_shared<FirehoseProvider>(m_environment));
        RegisterProvider(std::make_shared<DebugProvider>());
    }
    TrySendPlayerInstallEvent();
}

void AnalyticsManager::TryGenerateNewSessionID(bool fromPauseEvent)
{
    SchemaSessionState* session = SchemaSessionState::Current();
    if (session == nullptr)
    {
        return;
    }
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    // Keeps the id only after a recorded, well-ordered session that ended recently. With an end
    // time of 1000000, a resume at 1120000 keeps the id and one at 1120001 gets a new one. Two
    // zero times mean that nothing was recorded yet.
    const bool keep = session->sessionId && !session->sessionId->empty() &&
                      (session->previousSessionStartTime != 0 || session->previousSessionEndTime != 0) &&
                      session->previousSessionEndTime >= session->previousSessionStartTime &&
                      now - session->previousSessionEndTime <= SESSION_TIMEOUT_MS;
    if (!keep)
    {
        session->sessionId = QVCore::Utils::Encryption::CalculateMD5Hash(
            QVCore::Utils::VendorID::get() + std::to_string(QVCore::Utils::TimeUtils::GetEpochTimeMills()));
    }
    session->previousSessionStartTime = now;
    // After a resume the end time stays at the last pause, normally before the new start, until
    // the next pause updates it. Another resume without a pause in between would then fail the
    // order check and get a new id.
    if (!fromPauseEvent)
    {
        session->previousSessionEndTime = now;
    }
}

void AnalyticsManager::RegisterProvider(std::shared_ptr<BaseProvider> provider)
{
    // Null is dropped here, which lets the loops below use each sink unchecked.
    if (provider)
    {
        m_providersList.push_back(std::move(provider));
    }
}

void AnalyticsManager::TrySendPlayerInstallEvent()
{
    using Bucket = QVCore::SaveData::BucketAnalytics;
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr || core->GetBool(Bucket::SENT_PLAYER_INSTALL_EVENT, false))
    {
        return;
    }
    PlayerInstallSchema install;
    LogEvent(install);
    // Set after logging, so a crash between the two repeats the event at the next start instead of
    // losing it.
    core->SetBool(Bucket::SENT_PLAYER_INSTALL_EVENT, true);
}

void AnalyticsManager::HandleSessionIDEnd()
{
    if (SchemaSessionState* session = SchemaSessionState::Current())
    {
        session->previousSessionEndTime = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    }
}

std::optional<std::string> AnalyticsManager::GetGameSessionID()
{
    SchemaSessionState* session = SchemaSessionState::Current();
    return session != nullptr ? session->sessionId : std::nullopt;
}

void AnalyticsManager::LogEvent(BaseSchema& schema)
{
    // A sink must not register another sink from inside its `LogEvent`: growing the vector would
    // invalidate this loop.
    for (const std::shared_ptr<BaseProvider>& provider : m_providersList)
    {
        provider->LogEvent(schema);
    }
}

void AnalyticsManager::AddInstantEvent(const std::shared_ptr<ClosedSchema>& schema)
{
    if (schema)
    {
        LogEvent(*schema);
    }
}

void AnalyticsManager::AddOpenEvent(const std::shared_ptr<OpenSchema>& openSchema)
{
    if (!openSchema)
    {
        return;
    }
    openSchema->SetAsNewInstance();
    // The key is the object's real class, not the pointer's type. `GetOpenEvent<T>` therefore
    // finds it only when T is exactly that class, not a base of it.
    m_openSchemas.try_emplace(std::type_index(typeid(*openSchema)), openSchema);
}

std::int32_t AnalyticsManager::AddOpenEventWithKey(const std::shared_ptr<OpenSchema>& schema)
{
    if (!schema)
    {
        // Keys handed out start at 0, so -1 cannot be mistaken for one.
        return -1;
    }
    schema->SetAsNewInstance();
    // A key can be taken by a join under a key nobody was handed yet; the next free one serves
    // instead of failing every later open of the process.
    while (m_openKeySchemas.contains(m_openSchemaKeyIndex))
    {
        ++m_openSchemaKeyIndex;
    }
    const std::int32_t key = m_openSchemaKeyIndex++;
    m_openKeySchemas.emplace(key, schema);
    return key;
}

void AnalyticsManager::CloseAnyOpenEvents()
{
    // Taken out first: a sink may open events while it logs.
    std::map<std::type_index, std::shared_ptr<OpenSchema>> byClass = std::move(m_openSchemas);
    // A moved-from map is valid but its content is unspecified; this makes it surely empty. Events
    // a sink opens by class during the loop stay open, while those it opens under a key are still
    // caught by the second pass.
    m_openSchemas.clear();
    for (auto& [type, open] : byClass)
    {
        LogEvent(*open);
    }
    std::map<std::int32_t, std::shared_ptr<OpenSchema>> byKey = std::move(m_openKeySchemas);
    m_openKeySchemas.clear();
    for (auto& [key, open] : byKey)
    {
        LogEvent(*open);
    }
}

void AnalyticsManager::FlushSession()
{
    // Must come before the sinks flush, so that the events closed here are part of what they
    // flush.
    CloseAnyOpenEvents();
    for (const std::shared_ptr<BaseProvider>& provider : m_providersList)
    {
        provider->FlushSession();
    }
}

void AnalyticsManager::AppSuspendHasBegun(bool suspend)
{
    for (const std::shared_ptr<BaseProvider>& provider : m_providersList)
    {
        provider->AppSuspendHasBegun(suspend);
    }
}

void AnalyticsManager::DoOnApplicationPause(bool paused)
{
    if (paused)
    {
        // The end time is recorded first for the timeout check at resume, and the ended event is
        // logged before the flush so that it goes out with it.
        HandleSessionIDEnd();
        SessionEndEvent();
        FlushSession();
    }
    else
    {
        // The id is settled first because the started event copies it on construction.
        TryGenerateNewSessionID(true);
        SessionStartEvent();
    }
}

void AnalyticsManager::SessionStartEvent()
{
    SessionSchema started(SessionSchema::State::STARTED);
    LogEvent(started);
}

void AnalyticsManager::SessionEndEvent()
{
    SessionSchema ended(SessionSchema::State::ENDED);
    LogEvent(ended);
}

}
