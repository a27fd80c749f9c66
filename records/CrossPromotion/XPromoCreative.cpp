/*
 * Ties the JSON keys of a promotion's media to fields on three levels: a creative holds stages,
 * and a stage holds timers. Each level registers only its own keys after those of the base class.
 */
#include "records/CrossPromotion/XPromoCreative.h"

namespace QVServer::Requests
{

void XPromoCreative::Timer::AddMappings()
{
    // An override replaces the base version, so without this call nothing the base registers would
    // be mapped.
    ServerObjectDocument::AddMappings();
    AddMapping("key", &Timer::key);
    AddMapping("value", &Timer::value);
}

void XPromoCreative::Stage::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("url", &Stage::url);
    AddMapping("asset_type", &Stage::assetType);
    AddMapping("timers", &Stage::timers);
}

void XPromoCreative::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("name", &XPromoCreative::name);
    AddMapping("ad_type", &XPromoCreative::adType);
    AddMapping("target_game_id", &XPromoCreative::targetGameID);
    AddMapping("orientation", &XPromoCreative::orientation);
    // The entries are shared pointers, so readers have to allow for a null one.
    AddMapping("stages", &XPromoCreative::stages);
}

}
