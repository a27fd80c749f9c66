#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace QVAnalytics::Analytics
{
class GenericEvent;
}

// The few steps every game analytics component takes with its open `GenericEvent`, so that each
// sets the event name whenever it gets the event back (a join may have made a fresh one). All are
// safe without an analytics manager: nothing is kept, -1 comes back and nothing is sent.
namespace GameAnalyticsEvent
{

constexpr std::int32_t NO_KEY = -1;

// Opens a new event under a new key with int 0 = current level and int 1 = current stage (the
// saved 0-based pair); the key, or `NO_KEY` when nothing was kept.
std::int32_t OpenWithLevelAndStage(const std::string& eventName);
// Opens a new event under a new key with no slot filled.
std::int32_t Open(const std::string& eventName);
// The open event under the key with its name set again; null without a manager or for `NO_KEY`.
std::shared_ptr<QVAnalytics::Analytics::GenericEvent> Get(std::int32_t key, const std::string& eventName);
// Sends the open event under the key and forgets the key; nothing for `NO_KEY`.
void Close(std::int32_t key);

}
