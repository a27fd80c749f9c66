/*
 * Names each dotted text key once as a compile-time constant, so a mistyped name is a compile
 * error instead of a lookup that finds nothing. The constants are views of string literals, which
 * live for the whole run, and go straight into lookups that take a std::string_view, such as
 * LocalisationManager::GetString. ALL_KEYS repeats the constants as a list for code that has to
 * walk over them. The two are kept in step by hand: a new key needs its constant, an entry at the
 * matching place in the array and a larger array size.
 */
#pragma once

#include <array>
#include <string_view>

namespace QVLocalisation::Localisation
{

// The text keys the framework and the game look up: one constant per dotted key, named after it
// with "." written "_". Every key has a text in the English table, the last fallback.
class LocalisationKeys
{
public:
    // The class holds only static constants and serves as a named scope, so there is nothing for
    // an instance to carry.
    LocalisationKeys() = delete;

    // Groups, and the keys within them, run alphabetically with case ignored, here and in ALL_KEYS
    // alike. The plain string_view comparison orders them differently, because it puts capitals
    // before small letters: there FTUE.ReleaseToSaveFuel comes before Feedback.EmailBody. A
    // std::binary_search with the default order therefore does not work on ALL_KEYS.
    static constexpr std::string_view Course_AlmostThere = "Course.AlmostThere";
    static constexpr std::string_view Course_Finish = "Course.Finish";

    // Only the first underscore of a name stands for the dot; later ones belong to the key itself.
    // Customisation_accessory_bull_bar is "Customisation.accessory_bull_bar", so turning every
    // underscore into a dot would give "Customisation.accessory.bull.bar", which is not a key.
    static constexpr std::string_view Customisation_Accessories = "Customisation.Accessories";
    // Seven keys share the accessory_ prefix. Code that builds such a key at run time must match
    // this spelling and case exactly, since the compiler cannot check a built string.
    static constexpr std::string_view Customisation_accessory_bull_bar = "Customisation.accessory_bull_bar";
    static constexpr std::string_view Customisation_accessory_gold_alloys = "Customisation.accessory_gold_alloys";
    static constexpr std::string_view Customisation_accessory_light_bar = "Customisation.accessory_light_bar";
    static constexpr std::string_view Customisation_accessory_roof_lights = "Customisation.accessory_roof_lights";
    static constexpr std::string_view Customisation_accessory_roof_rack = "Customisation.accessory_roof_rack";
    static constexpr std::string_view Customisation_accessory_snorkel = "Customisation.accessory_snorkel";
    static constexpr std::string_view Customisation_accessory_spare_wheel = "Customisation.accessory_spare_wheel";
    // The capitalised Bodies is a key of its own beside the four body_ keys, just as Accessories
    // and Colours stand beside their lower-case families.
    static constexpr std::string_view Customisation_Bodies = "Customisation.Bodies";
    static constexpr std::string_view Customisation_body_crawler = "Customisation.body_crawler";
    static constexpr std::string_view Customisation_body_hauler = "Customisation.body_hauler";
    static constexpr std::string_view Customisation_body_scout = "Customisation.body_scout";
    static constexpr std::string_view Customisation_body_titan = "Customisation.body_titan";
    // Eight keys share the colour_ prefix. With the seven accessory_ keys, the four body_ keys and
    // the five capitalised ones they make the 24 of this group, at indexes 2 to 25 of ALL_KEYS.
    static constexpr std::string_view Customisation_colour_chrome = "Customisation.colour_chrome";
    static constexpr std::string_view Customisation_colour_desert = "Customisation.colour_desert";
    static constexpr std::string_view Customisation_colour_factory = "Customisation.colour_factory";
    static constexpr std::string_view Customisation_colour_forest = "Customisation.colour_forest";
    static constexpr std::string_view Customisation_colour_glacier = "Customisation.colour_glacier";
    static constexpr std::string_view Customisation_colour_lime = "Customisation.colour_lime";
    static constexpr std::string_view Customisation_colour_midnight = "Customisation.colour_midnight";
    static constexpr std::string_view Customisation_colour_sunset = "Customisation.colour_sunset";
    // Stands after the colour_ keys because an underscore sorts before a small s; the array keeps
    // the same place for it.
    static constexpr std::string_view Customisation_Colours = "Customisation.Colours";
    static constexpr std::string_view Customisation_Title = "Customisation.Title";
    static constexpr std::string_view Customisation_UnlockAccessories = "Customisation.UnlockAccessories";

    // SettingsScreen has three keys with the same last parts. The two sets are looked up
    // separately, so changing the text of one leaves the other as it was.
    static constexpr std::string_view Feedback_EmailBody = "Feedback.EmailBody";
    static constexpr std::string_view Feedback_EmailRecipient = "Feedback.EmailRecipient";
    static constexpr std::string_view Feedback_EmailSubject = "Feedback.EmailSubject";

    // The capitals of FTUE are part of the key; "Ftue.ReleaseToSaveFuel" would be a different
    // string.
    static constexpr std::string_view FTUE_ReleaseToSaveFuel = "FTUE.ReleaseToSaveFuel";
    static constexpr std::string_view FTUE_ReleaseToSlowDown = "FTUE.ReleaseToSlowDown";
    static constexpr std::string_view FTUE_TapAndHoldToAccelerate = "FTUE.TapAndHoldToAccelerate";

    // The number always has two digits, so a key built from 7 must read "Gameplay.Hints07", not
    // "Gameplay.Hints7". Hint n sits at index 31 + n of ALL_KEYS: Hints01 at 32, Hints07 at 38,
    // Hints20 at 51.
    static constexpr std::string_view Gameplay_Hints01 = "Gameplay.Hints01";
    static constexpr std::string_view Gameplay_Hints02 = "Gameplay.Hints02";
    static constexpr std::string_view Gameplay_Hints03 = "Gameplay.Hints03";
    static constexpr std::string_view Gameplay_Hints04 = "Gameplay.Hints04";
    static constexpr std::string_view Gameplay_Hints05 = "Gameplay.Hints05";
    static constexpr std::string_view Gameplay_Hints06 = "Gameplay.Hints06";
    static constexpr std::string_view Gameplay_Hints07 = "Gameplay.Hints07";
    static constexpr std::string_view Gameplay_Hints08 = "Gameplay.Hints08";
    static constexpr std::string_view Gameplay_Hints09 = "Gameplay.Hints09";
    static constexpr std::string_view Gameplay_Hints10 = "Gameplay.Hints10";
    static constexpr std::string_view Gameplay_Hints11 = "Gameplay.Hints11";
    static constexpr std::string_view Gameplay_Hints12 = "Gameplay.Hints12";
    static constexpr std::string_view Gameplay_Hints13 = "Gameplay.Hints13";
    static constexpr std::string_view Gameplay_Hints14 = "Gameplay.Hints14";
    static constexpr std::string_view Gameplay_Hints15 = "Gameplay.Hints15";
    static constexpr std::string_view Gameplay_Hints16 = "Gameplay.Hints16";
    static constexpr std::string_view Gameplay_Hints17 = "Gameplay.Hints17";
    static constexpr std::string_view Gameplay_Hints18 = "Gameplay.Hints18";
    static constexpr std::string_view Gameplay_Hints19 = "Gameplay.Hints19";
    // The last hint. No constant gives the number of hints, so code that picks one by number has
    // to keep its own upper bound in step with this list. A further hint would also move every
    // later entry of ALL_KEYS up by one.
    static constexpr std::string_view Gameplay_Hints20 = "Gameplay.Hints20";

    // Partners and PartnersBody are two full keys, not a key and its child: the only dot is the
    // one after GDPR.
    static constexpr std::string_view GDPR_Accept = "GDPR.Accept";
    static constexpr std::string_view GDPR_Body = "GDPR.Body";
    static constexpr std::string_view GDPR_Footer = "GDPR.Footer";
    static constexpr std::string_view GDPR_Partners = "GDPR.Partners";
    static constexpr std::string_view GDPR_PartnersBody = "GDPR.PartnersBody";
    static constexpr std::string_view GDPR_PrivacyPolicy = "GDPR.PrivacyPolicy";
    // Two keys for one purpose on two platforms. Nothing here chooses between them, so the caller
    // has to.
    static constexpr std::string_view GDPR_RevokeAndroid = "GDPR.RevokeAndroid";
    static constexpr std::string_view GDPR_RevokeIos = "GDPR.RevokeIos";
    static constexpr std::string_view GDPR_Title = "GDPR.Title";

    // The Button ending belongs to these keys, while others such as PrizeBox.Collect go without
    // it. The constant follows the key, so look the name up instead of guessing it.
    static constexpr std::string_view Generic_CollectButton = "Generic.CollectButton";
    static constexpr std::string_view Generic_DoubleButton = "Generic.DoubleButton";
    static constexpr std::string_view Generic_GameName = "Generic.GameName";
    // LocalisationManager::GetString takes only the key, so putting an amount into this text is
    // left to the caller. The same holds for Ranking_PointsFormat and Upgrades_CostFormat.
    static constexpr std::string_view Generic_MoneyFormat = "Generic.MoneyFormat";
    static constexpr std::string_view Generic_TripleButton = "Generic.TripleButton";

    // Accept has no Button ending and DontAllowButton has one. Evening out the names means
    // changing the language tables too, because the string is what gets looked up.
    static constexpr std::string_view IDFA_Accept = "IDFA.Accept";
    static constexpr std::string_view IDFA_Description = "IDFA.Description";
    static constexpr std::string_view IDFA_DontAllowButton = "IDFA.DontAllowButton";
    static constexpr std::string_view IDFA_Title = "IDFA.Title";

    // NoThanks appears here, in OutOfFuel and in ProgressReward as three separate keys, so each
    // place can word its refusal differently and a translation has to fill all three.
    static constexpr std::string_view LastChance_FreeRecover = "LastChance.FreeRecover";
    static constexpr std::string_view LastChance_NoThanks = "LastChance.NoThanks";
    static constexpr std::string_view LastChance_Recover = "LastChance.Recover";
    static constexpr std::string_view LastChance_Title = "LastChance.Title";

    // A group of one, at index 74 of ALL_KEYS.
    static constexpr std::string_view LoadingScreen_Loading = "LoadingScreen.Loading";

    // Three pairs of a message and a title. The message comes first only because of the
    // alphabetical order, so take care not to swap the two when passing a pair on.
    static constexpr std::string_view Notifications_ComeBackMessage = "Notifications.ComeBackMessage";
    static constexpr std::string_view Notifications_ComeBackTitle = "Notifications.ComeBackTitle";
    static constexpr std::string_view Notifications_MaxOfflineEarningsMessage =
        "Notifications.MaxOfflineEarningsMessage";
    static constexpr std::string_view Notifications_MaxOfflineEarningsTitle = "Notifications.MaxOfflineEarningsTitle";
    static constexpr std::string_view Notifications_MissYouMessage = "Notifications.MissYouMessage";
    static constexpr std::string_view Notifications_MissYouTitle = "Notifications.MissYouTitle";

    // Title is the last part of seven keys across the groups, so the prefix is what tells them
    // apart.
    static constexpr std::string_view OutOfFuel_NoThanks = "OutOfFuel.NoThanks";
    static constexpr std::string_view OutOfFuel_Refill = "OutOfFuel.Refill";
    static constexpr std::string_view OutOfFuel_Title = "OutOfFuel.Title";

    // The prefix is spelled Popup with a small u, unlike the PopUp of the class names in the code;
    // the key must keep it.
    static constexpr std::string_view PopupClearInterstitial_Close = "PopupClearInterstitial.Close";
    static constexpr std::string_view PopupClearInterstitial_Message = "PopupClearInterstitial.Message";

    // A prefix of its own, not a member of the group above, although both begin with Popup.
    static constexpr std::string_view PopupNoConnection_NoAdToShow = "PopupNoConnection.NoAdToShow";

    // Collect is a different key from Generic_CollectButton, so a change to one text does not
    // reach the other.
    static constexpr std::string_view PrizeBox_Collect = "PrizeBox.Collect";
    static constexpr std::string_view PrizeBox_MoreKeys = "PrizeBox.MoreKeys";
    static constexpr std::string_view PrizeBox_Title = "PrizeBox.Title";

    // Claim and NoThanks sit at indexes 90 and 91 of ALL_KEYS.
    static constexpr std::string_view ProgressReward_Claim = "ProgressReward.Claim";
    static constexpr std::string_view ProgressReward_NoThanks = "ProgressReward.NoThanks";

    static constexpr std::string_view Ranking_PointsFormat = "Ranking.PointsFormat";

    // Feedback here is the last part of a key and has nothing in common with the Feedback group
    // but the word. These eight keys take indexes 93 to 100.
    static constexpr std::string_view RatingWidget_Dismiss = "RatingWidget.Dismiss";
    static constexpr std::string_view RatingWidget_Feedback = "RatingWidget.Feedback";
    static constexpr std::string_view RatingWidget_HighPrize = "RatingWidget.HighPrize";
    static constexpr std::string_view RatingWidget_Low = "RatingWidget.Low";
    static constexpr std::string_view RatingWidget_PleaseRate = "RatingWidget.PleaseRate";
    static constexpr std::string_view RatingWidget_Rate = "RatingWidget.Rate";
    static constexpr std::string_view RatingWidget_Thanks = "RatingWidget.Thanks";
    static constexpr std::string_view RatingWidget_Title = "RatingWidget.Title";

    // Both keys have their own text, so the caller decides which result it reports before the
    // lookup.
    static constexpr std::string_view Results_CheckpointReached = "Results.CheckpointReached";
    static constexpr std::string_view Results_LevelComplete = "Results.LevelComplete";

    // Six keys under one shared prefix, at indexes 103 to 108. Garage, for example, is
    // "Screens.Garage" and not a group of its own.
    static constexpr std::string_view Screens_BackOnTrack = "Screens.BackOnTrack";
    static constexpr std::string_view Screens_GameOver = "Screens.GameOver";
    static constexpr std::string_view Screens_Garage = "Screens.Garage";
    static constexpr std::string_view Screens_GetReady = "Screens.GetReady";
    static constexpr std::string_view Screens_Play = "Screens.Play";
    static constexpr std::string_view Screens_TryAgain = "Screens.TryAgain";

    // The counterpart of the Feedback e-mail keys; a new part added to one set is not added to the
    // other by itself.
    static constexpr std::string_view SettingsScreen_EmailBody = "SettingsScreen.EmailBody";
    static constexpr std::string_view SettingsScreen_EmailRecipient = "SettingsScreen.EmailRecipient";
    static constexpr std::string_view SettingsScreen_EmailSubject = "SettingsScreen.EmailSubject";

    // Three names and one further text share the prefix: Unlocked is not a theme name, so code
    // must not take everything under "Theme." for one.
    static constexpr std::string_view Theme_Meadow = "Theme.Meadow";
    static constexpr std::string_view Theme_Pinewood = "Theme.Pinewood";
    static constexpr std::string_view Theme_Quarry = "Theme.Quarry";
    static constexpr std::string_view Theme_Unlocked = "Theme.Unlocked";

    // Both keys hold fixed text only as far as the lookup goes; a distance or level number is not
    // something GetString accepts.
    static constexpr std::string_view UI_DistanceRemaining = "UI.DistanceRemaining";
    static constexpr std::string_view UI_Level = "UI.Level";

    // UpgradeButtons and Upgrades are two prefixes, and the longer one sorts first because b comes
    // before s.
    static constexpr std::string_view UpgradeButtons_Max = "UpgradeButtons.Max";

    // The last group takes indexes 119 to 125, which fills the 126 places of ALL_KEYS. One entry
    // more than the stated size does not compile, but one fewer does and leaves an empty view at
    // the end, so change the size together with the list.
    static constexpr std::string_view Upgrades_CostFormat = "Upgrades.CostFormat";
    // Engine, Fuel and OfflineEarnings each have a second key ending in Benefit. A new upgrade
    // that follows the pattern needs both constants and both array entries.
    static constexpr std::string_view Upgrades_Engine = "Upgrades.Engine";
    static constexpr std::string_view Upgrades_EngineBenefit = "Upgrades.EngineBenefit";
    static constexpr std::string_view Upgrades_Fuel = "Upgrades.Fuel";
    static constexpr std::string_view Upgrades_FuelBenefit = "Upgrades.FuelBenefit";
    static constexpr std::string_view Upgrades_OfflineEarnings = "Upgrades.OfflineEarnings";
    static constexpr std::string_view Upgrades_OfflineEarningsBenefit = "Upgrades.OfflineEarningsBenefit";

    // Every key above, in declaration order.
    static constexpr std::array<std::string_view, 126> ALL_KEYS = {
        Course_AlmostThere,
        Course_Finish,
        Customisation_Accessories,
        Customisation_accessory_bull_bar,
        Customisation_accessory_gold_alloys,
        Customisation_accessory_light_bar,
        Customisation_accessory_roof_lights,
        Customisation_accessory_roof_rack,
        Customisation_accessory_snorkel,
        Customisation_accessory_spare_wheel,
        Customisation_Bodies,
        Customisation_body_crawler,
        Customisation_body_hauler,
        Customisation_body_scout,
        Customisation_body_titan,
        Customisation_colour_chrome,
        Customisation_colour_desert,
        Customisation_colour_factory,
        Customisation_colour_forest,
        Customisation_colour_glacier,
        Customisation_colour_lime,
        Customisation_colour_midnight,
        Customisation_colour_sunset,
        Customisation_Colours,
        Customisation_Title,
        Customisation_UnlockAccessories,
        Feedback_EmailBody,
        Feedback_EmailRecipient,
        Feedback_EmailSubject,
        FTUE_ReleaseToSaveFuel,
        FTUE_ReleaseToSlowDown,
        FTUE_TapAndHoldToAccelerate,
        Gameplay_Hints01,
        Gameplay_Hints02,
        Gameplay_Hints03,
        Gameplay_Hints04,
        Gameplay_Hints05,
        Gameplay_Hints06,
        Gameplay_Hints07,
        Gameplay_Hints08,
        Gameplay_Hints09,
        Gameplay_Hints10,
        Gameplay_Hints11,
        Gameplay_Hints12,
        Gameplay_Hints13,
        Gameplay_Hints14,
        Gameplay_Hints15,
        Gameplay_Hints16,
        Gameplay_Hints17,
        Gameplay_Hints18,
        Gameplay_Hints19,
        Gameplay_Hints20,
        GDPR_Accept,
        GDPR_Body,
        GDPR_Footer,
        GDPR_Partners,
        GDPR_PartnersBody,
        GDPR_PrivacyPolicy,
        GDPR_RevokeAndroid,
        GDPR_RevokeIos,
        GDPR_Title,
        Generic_CollectButton,
        Generic_DoubleButton,
        Generic_GameName,
        Generic_MoneyFormat,
        Generic_TripleButton,
        IDFA_Accept,
        IDFA_Description,
        IDFA_DontAllowButton,
        IDFA_Title,
        LastChance_FreeRecover,
        LastChance_NoThanks,
        LastChance_Recover,
        LastChance_Title,
        LoadingScreen_Loading,
        Notifications_ComeBackMessage,
        Notifications_ComeBackTitle,
        Notifications_MaxOfflineEarningsMessage,
        Notifications_MaxOfflineEarningsTitle,
        Notifications_MissYouMessage,
        Notifications_MissYouTitle,
        OutOfFuel_NoThanks,
        OutOfFuel_Refill,
        OutOfFuel_Title,
        PopupClearInterstitial_Close,
        PopupClearInterstitial_Message,
        PopupNoConnection_NoAdToShow,
        PrizeBox_Collect,
        PrizeBox_MoreKeys,
        PrizeBox_Title,
        ProgressReward_Claim,
        ProgressReward_NoThanks,
        Ranking_PointsFormat,
        RatingWidget_Dismiss,
        RatingWidget_Feedback,
        RatingWidget_HighPrize,
        RatingWidget_Low,
        RatingWidget_PleaseRate,
        RatingWidget_Rate,
        RatingWidget_Thanks,
        RatingWidget_Title,
        Results_CheckpointReached,
        Results_LevelComplete,
        Screens_BackOnTrack,
        Screens_GameOver,
        Screens_Garage,
        Screens_GetReady,
        Screens_Play,
        Screens_TryAgain,
        SettingsScreen_EmailBody,
        SettingsScreen_EmailRecipient,
        SettingsScreen_EmailSubject,
        Theme_Meadow,
        Theme_Pinewood,
        Theme_Quarry,
        Theme_Unlocked,
        UI_DistanceRemaining,
        UI_Level,
        UpgradeButtons_Max,
        Upgrades_CostFormat,
        Upgrades_Engine,
        Upgrades_EngineBenefit,
        Upgrades_Fuel,
        Upgrades_FuelBenefit,
        Upgrades_OfflineEarnings,
        Upgrades_OfflineEarningsBenefit,
    };
};

}
