#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace QVCore::Debugging
{

// Holds the log-system ids by which framework code names itself when it logs. The enumeration is
// unscoped on purpose: log calls take the system as a plain integer (-1 for none), and the values
// convert to it without casts.
class SharedSystems
{
public:
    enum Systems : std::int32_t
    {
        SERVER = 0,
        OS_MESSAGES = 1,
        HTTP_REQUEST = 2,
        HTTP_RESPONSE = 3,
        SERVER_OBJECT = 4,
        SERVER_CACHE = 5,
        ANALYTICS = 6,
        UA_ANALYTICS = 7,
        AUDIO = 8,
        SCREEN_MANAGER = 9,
        POPUP_MANAGER = 10,
        DRAG_AND_DROP = 11,
        QUEST = 12,
        UIIMAGE_PICKER = 13,
        CAMERA_FEED = 14,
        CORE = 15,
        WEB_IMAGE = 16,
        FACEBOOK_HELPER = 17,
        MARKET = 18,
        ADS = 19,
        GDPR = 20,
        TEXT_MANAGER = 21,
        UPGRADES_SERVER = 22,
        APPS_FLYER = 23,
        DEBUG_UTILS = 24,
        MENU_MEDIATOR = 25,
        NOTIFICATIONS = 26,
        SAVE_DATA = 27,
        EVERYPLAY = 28,
        CROSS_PROMOTION = 29,
        GAME_SETTINGS = 30,
        MUTATION_HISTORY = 31,
        SPECIAL_OFFER = 32,
        XPSYSTEM = 33,
        ECONOMY = 34,
        THEME_MANAGER = 35,
        NETWORK_MANAGER = 36,
        // A log system that this app does not use.
        RESERVED_37 = 37,
        PLAYER = 38,
        HAPTICS = 39,
        FORCE_AB_TEST = 40,
        CLIENT_AB = 41,
        // The engine maker's game-tuning service.
        GAME_TUNING = 42,
        ATTRIBUTION = 43,
        RATING = 44,
        ANALYTICS_V2 = 45,
        GAME_CORE = 46,
        XPROMO = 47,
        WEB_RESOURCES = 48,
        LOADING = 49,
        MAX_SYSTEMS = 50,
    };

    // Every value from SERVER to MAX_SYSTEMS inclusive.
    static constexpr std::int32_t SYSTEM_COUNT = MAX_SYSTEMS + 1;
    // The system id of log lines that belong to no particular system.
    static constexpr std::int32_t NO_SYSTEM = -1;

    SharedSystems() = delete;

    // The enumerator's name ("ADS"); empty for a value outside the enumeration.
    static std::string_view Name(std::int32_t system);
    // The value whose enumerator name is exactly `name`, or nullopt.
    static std::optional<Systems> FromName(std::string_view name);
};

}
