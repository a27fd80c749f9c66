#pragma once

#include <string_view>

namespace QVGameplay
{

// The value keys of the gameplay library's saved values. The game's bucket
// "BUCKET_GAMEPLAYSUBMODULE" declares them; the library reads and writes them through the facade
// `Quorvin` by these names, with the sub-key each module gives.
class GameplaySaveKeys
{
public:
    GameplaySaveKeys() = delete;

    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr std::string_view SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr std::string_view PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr std::string_view CURRENT_LEVEL = "current_level";
    static constexpr std::string_view CURRENT_XP = "current_xp";
    static constexpr std::string_view PRIZE_BOX_KEYS = "prize_box_keys";
    static constexpr std::string_view PRIZE_BOX_CURRENT_INDEX = "prize_box_current_index";
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN = "visits_to_prize_box_screen";
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC = "visits_to_prize_box_screen_no_cosmetic";
};

}
