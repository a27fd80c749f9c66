#pragma once

#include "monetisation/Ads/MopubImpressionDataWrapper.h"
#include "platform/engine/Event.h"

namespace QVAds::Ads
{

// The early impression: raised when the mediation provider is about to show an interstitial or a
// rewarded video, with that advert's impression record. The attribution's conversion value counts
// its revenue and one impression. A send with no listener does nothing. Main thread only.
class MopubEvents
{
public:
    MopubEvents() = delete;

    static inline Platform::Event<const MopubImpressionDataWrapper&> EarlyImpression;

    static void SendEarlyImpressionEvent(const MopubImpressionDataWrapper& pendingImpressionData)
    {
        EarlyImpression.Send(pendingImpressionData);
    }
};

}
