/*
 * Binds the location's keys to its fields after the document keys; "custom_settings" stays a whole
 * table, from which GetParam later reads single values.
 */
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"

namespace QVServer::Requests
{

void CrossPromotionLocationInfo::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &CrossPromotionLocationInfo::name);
    AddMapping("mute", &CrossPromotionLocationInfo::mute);
    AddMapping("show_ads", &CrossPromotionLocationInfo::showAds);
    AddMapping("daily_reset", &CrossPromotionLocationInfo::dailyReset);
    AddMapping("custom_settings", &CrossPromotionLocationInfo::customSettings);
}

}
