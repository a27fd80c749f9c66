/*
 * Translates between log-system ids and their enumerator names through one constant table, used by
 * index in one direction and by search in the other.
 */
#include "core/Debugging/SharedSystems.h"

#include <array>

namespace QVCore::Debugging
{
namespace
{

// The position is the id, so the order must match the Systems enumeration: index 19 holds "ADS",
// as ADS = 19. A surplus name fails to compile, but a missing one does not: it shifts the names
// after it and leaves the last slot empty.
constexpr std::array<std::string_view, SharedSystems::SYSTEM_COUNT> NAMES = {
    "SERVER",          "OS_MESSAGES",     "HTTP_REQUEST",   "HTTP_RESPONSE",   "SERVER_OBJECT",
    "SERVER_CACHE",    "ANALYTICS",       "UA_ANALYTICS",   "AUDIO",           "SCREEN_MANAGER",
    "POPUP_MANAGER",   "DRAG_AND_DROP",   "QUEST",          "UIIMAGE_PICKER",  "CAMERA_FEED",
    "CORE",            "WEB_IMAGE",       "FACEBOOK_HELPER", "MARKET",         "ADS",
    "GDPR",            "TEXT_MANAGER",    "UPGRADES_SERVER", "APPS_FLYER",     "DEBUG_UTILS",
    "MENU_MEDIATOR",   "NOTIFICATIONS",   "SAVE_DATA",      "EVERYPLAY",       "CROSS_PROMOTION",
    "GAME_SETTINGS",   "MUTATION_HISTORY", "SPECIAL_OFFER", "XPSYSTEM",        "ECONOMY",
    "THEME_MANAGER",   "NETWORK_MANAGER", "RESERVED_37",    "PLAYER",          "HAPTICS",
    "FORCE_AB_TEST",   "CLIENT_AB",       "GAME_TUNING",    "ATTRIBUTION",     "RATING",
    "ANALYTICS_V2",    "GAME_CORE",       "XPROMO",         "WEB_RESOURCES",   "LOADING",
    "MAX_SYSTEMS",
};

}

std::string_view SharedSystems::Name(std::int32_t system)
{
    if (system < 0 || system >= SYSTEM_COUNT)
    {
        return {};
    }
    return NAMES[static_cast<std::size_t>(system)];
}

std::optional<SharedSystems::Systems> SharedSystems::FromName(std::string_view name)
{
    // Matching is exact and case-sensitive: "ADS" gives 19, "ads" gives nullopt.
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        if (NAMES[i] == name)
        {
            return static_cast<Systems>(i);
        }
    }
    return std::nullopt;
}

}
