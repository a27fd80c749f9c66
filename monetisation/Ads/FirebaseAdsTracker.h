#pragma once

#include <cstdint>

namespace QVAds::Ads
{

// Counts watched adverts in the save data ("custom_firebase_ad" of the ads bucket, so the count
// goes on across restarts) and logs the app-analytics event "ads_watched_<count>" at every fifth.
// Main thread only.
class FirebaseAdsTracker
{
public:
    static constexpr const char* EVENT_PREFIX = "ads_watched_";
    static constexpr std::int32_t EVENT_EVERY = 5;

    // One completed interstitial or rewarded video.
    void FirebaseAdWatchedEvent();

    std::int32_t count = 0;
};

}
