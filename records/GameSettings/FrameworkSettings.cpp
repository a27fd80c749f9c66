/*
 * Ties the keys of the framework's remote settings blocks to their fields. Each block registers
 * its keys in AddMappings and otherwise relies on the defaults in its class, so a partial document
 * is still usable. GDPR is the exception in needing a constructor, because its country list starts
 * out filled.
 */
#include "records/GameSettings/FrameworkSettings.h"

namespace QVGameSettings::GameSettings
{

void AnalyticsSamplingSettings::List::AddMappings()
{
    // The default is false, so a list that omits this key holds its events back instead of letting
    // them through.
    AddMapping("isWhiteList", &List::isWhiteList);
    AddMapping("providers", &List::providers);
    AddMapping("events", &List::events);
}

void AnalyticsSamplingSettings::AddMappings()
{
    AddMapping("tarnicMandatoryEvents", &AnalyticsSamplingSettings::tarnicMandatoryEvents);
    AddMapping("samplingLists", &AnalyticsSamplingSettings::samplingLists);
}

void CrossPromotionSettings::AddMappings()
{
    // The times in this block are 64-bit milliseconds; 32 bits would overflow after about 24.8
    // days, which matters for cache ages.
    AddMapping("maxAdDownloadTime", &CrossPromotionSettings::maxAdDownloadTime);
    // The document's key predates the field's name.
    AddMapping("imageBackupDisplayTime", &CrossPromotionSettings::ambientImageBackupDisplayTime);
    AddMapping("videoCacheExpireTime", &CrossPromotionSettings::videoCacheExpireTime);
}

void FirehoseSettings::AddMappings()
{
    AddMapping("enabled", &FirehoseSettings::enabled);
    AddMapping("countToSend", &FirehoseSettings::countToSend);
    AddMapping("apiEndPoint", &FirehoseSettings::apiEndPoint);
}

void ForceConnectionSettings::AddMappings()
{
    AddMapping("showAfterXBoots", &ForceConnectionSettings::showAfterXBoots);
    AddMapping("showAfterXSessions", &ForceConnectionSettings::showAfterXSessions);
    AddMapping("showAfterXGames", &ForceConnectionSettings::showAfterXGames);
    // Off by default, so a block that sets only the thresholds does not switch the rule on.
    AddMapping("enabled", &ForceConnectionSettings::enabled);
}

const std::vector<std::string>& GDPR::DefaultEuCountries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and a GDPR object made during static initialisation still finds the list filled. It
    // includes GB and CH, which are not EU members, so it must not be read as a membership list.
    static const std::vector<std::string> countries = {"GB", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                       "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                       "PL", "PT", "RO", "SK", "SI", "ES", "SE", "CH", "AT"};
    return countries;
}

// Copies the list, so a document that names other countries changes this object and not the shared
// defaults.
GDPR::GDPR() : euCountries(DefaultEuCountries()) {}

void GDPR::AddMappings()
{
    AddMapping("enabled", &GDPR::enabled);
    AddMapping("bootsRequired", &GDPR::bootsRequired);
    AddMapping("sessionsRequired", &GDPR::sessionsRequired);
    AddMapping("allowNoConsent", &GDPR::allowNoConsent);
    // A list of ["FR"] replaces all 29 defaults, but an empty array keeps them, so the document
    // cannot clear the list this way.
    AddMapping("euCountries", &GDPR::euCountries);
    AddMapping("useAltText", &GDPR::useAltText);
    AddMapping("nativeRating", &GDPR::nativeRating);
    AddMapping("useOneTapGDPRPopUp", &GDPR::useOneTapGDPRPopUp);
    AddMapping("showGDPRReminderEveryX", &GDPR::showGDPRReminderEveryX);
    AddMapping("isReminderLocationTopOfScreen", &GDPR::isReminderLocationTopOfScreen);
    AddMapping("isReminderLocationMiddleOfScreen", &GDPR::isReminderLocationMiddleOfScreen);
    AddMapping("isGDPRReminderAutoClose", &GDPR::isGDPRReminderAutoClose);
    AddMapping("gdprAutoCloseTimer", &GDPR::gdprAutoCloseTimer);
    // The default of 1 leaves the cool-down unchanged; with 1.5, a cool-down of 60000 ms becomes
    // 90000 ms for a player who refused.
    AddMapping("interstitialGlobalCoolDownNoConsentMultiplier", &GDPR::interstitialGlobalCoolDownNoConsentMultiplier);
    AddMapping("privacyPolicyLink", &GDPR::privacyPolicyLink);
}

void QVIDFASettings::AddMappings()
{
    // The only flag here that starts false. An empty block therefore leaves the prompt enabled and
    // the consent check not waiting for it.
    AddMapping("delayGDPRshow", &QVIDFASettings::delayGDPRshow);
    AddMapping("enabled", &QVIDFASettings::enabled);
    AddMapping("showOnBoot", &QVIDFASettings::showOnBoot);
    AddMapping("softForceAccept", &QVIDFASettings::softForceAccept);
    AddMapping("showSoftMessage", &QVIDFASettings::showSoftMessage);
    AddMapping("useQuorvinStyleOnSoft", &QVIDFASettings::useQuorvinStyleOnSoft);
}

void TarnicSettings::AddMappings()
{
    AddMapping("productCodeForLocaleIOS", &TarnicSettings::productCodeForLocaleIOS);
}

void Links::AddMappings()
{
    AddMapping("appstoreIOSURL", &Links::appstoreIOSURL);
    AddMapping("appstoreAndroidURL", &Links::appstoreAndroidURL);
    AddMapping("publishingLink", &Links::publishingLink);
    AddMapping("publishingBannerURI", &Links::publishingBannerURI);
}

void MutationHistorySettings::AddMappings()
{
    // Both defaults are 10 but in different units: this one is milliseconds, the next a count of
    // mutations.
    AddMapping("defaultTimeOut", &MutationHistorySettings::defaultTimeOut);
    AddMapping("defaultPositiveMutationsCount", &MutationHistorySettings::defaultPositiveMutationsCount);
}

void PushNotificationInfo::AddMappings()
{
    // A delay, not a clock time: 3600000 means one hour after scheduling.
    AddMapping("timeInMilliSeconds", &PushNotificationInfo::timeInMilliSeconds);
    AddMapping("title", &PushNotificationInfo::title);
    AddMapping("message", &PushNotificationInfo::message);
}

void PushNotificationSettings::AddMappings()
{
    AddMapping("registerForNotifications", &PushNotificationSettings::registerForNotifications);
    AddMapping("bootsRequired", &PushNotificationSettings::bootsRequired);
    AddMapping("sessionsRequired", &PushNotificationSettings::sessionsRequired);
    AddMapping("playsRequired", &PushNotificationSettings::playsRequired);
}

void RatingsSettings::AddMappings()
{
    AddMapping("enabled", &RatingsSettings::enabled);
    AddMapping("native", &RatingsSettings::native);
    // With the default of 4, four or five stars lead to the store review and three do not.
    AddMapping("ratingReviewThreshold", &RatingsSettings::ratingReviewThreshold);
    AddMapping("showAfterXGames", &RatingsSettings::showAfterXGames);
}

void WebImageSettings::AddMappings()
{
    AddMapping("imageCacheTimeout", &WebImageSettings::imageCacheTimeout);
}

void XPromoSettings::AddMappings()
{
    // A plain string, unlike the optional texts in Links, so readers cannot tell an absent key
    // from an empty address.
    AddMapping("privacyURL", &XPromoSettings::privacyURL);
    AddMapping("testingAdsResetTime", &XPromoSettings::testingAdsResetTime);
}

void LoadGameSettings::AddMappings()
{
    // A block without this key still waits 1000 ms, not zero.
    AddMapping("timeoutOnSubsequentBoots", &LoadGameSettings::timeoutOnSubsequentBoots);
}

}
