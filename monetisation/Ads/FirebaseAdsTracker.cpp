/*
 * Raises the saved advert count by one per call, logs an event at each multiple of EVENT_EVERY and
 * writes the count back.
 */
#include "monetisation/Ads/FirebaseAdsTracker.h"

#include <string>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/sdk/AppAnalyticsSdk.h"

namespace QVAds::Ads
{

void FirebaseAdsTracker::FirebaseAdWatchedEvent()
{
    using Keys = QVCore::SaveData::BucketAds;
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    count = (core != nullptr ? core->GetInt(Keys::CUSTOM_FIREBASE_AD, 0) : 0) + 1;
    // Counts 5 and 10 log "ads_watched_5" and "ads_watched_10"; 6 to 9 are only saved.
    if (count % EVENT_EVERY == 0)
    {
        if (Platform::Application* app = Platform::Application::Current())
        {
            app->Service<Platform::AppAnalyticsSdk>().LogEvent(EVENT_PREFIX + std::to_string(count));
        }
    }
    if (core != nullptr)
    {
        core->SetInt(Keys::CUSTOM_FIREBASE_AD, count);
    }
}

}
