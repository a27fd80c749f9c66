/*
 * Binds the promotion's back-end keys to its fields, after the document keys.
 */
#include "records/CrossPromotion/CrossPromotionAd.h"

namespace QVServer::Requests
{

void CrossPromotionAd::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("location_id", &CrossPromotionAd::locationId);
    AddMapping("name", &CrossPromotionAd::name);
    AddMapping("ad_index", &CrossPromotionAd::adIndex);
    AddMapping("video_url", &CrossPromotionAd::videoUrl);
    AddMapping("loop_count", &CrossPromotionAd::loopCount);
    AddMapping("status", &CrossPromotionAd::status);
    // The key and the field differ in spelling here: "actioned_url" fills actionUrl, just as
    // "timer_ms" below fills timer.
    AddMapping("actioned_url", &CrossPromotionAd::actionUrl);
    AddMapping("backup_image_url", &CrossPromotionAd::backupImageUrl);
    AddMapping("timer_ms", &CrossPromotionAd::timer);
}

}
