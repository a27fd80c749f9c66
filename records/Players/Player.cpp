/*
 * Binds the account record and its nested attribution entries to the back-end keys their fields
 * are filled from.
 */
#include "records/Players/Player.h"

#include "backend/ServerObjects/ServerObjectMappings.h"

namespace QVServer::Requests
{

void Player::Acquisition::AddMappings()
{
    // No base mapping runs first, unlike in Player, so these five keys are all that this class
    // adds.
    AddMapping("status", &Acquisition::status);
    AddMapping("source", &Acquisition::source);
    AddMapping("source_hash", &Acquisition::sourceHash);
    AddMapping("campaign", &Acquisition::campaign);
    AddMapping("campaign_hash", &Acquisition::campaignHash);
}

void Player::AddMappings()
{
    ServerObjectDocument::AddMappings();
    // PlayersRequest::UpdateOptions sends some of these values, such as the country and the vendor
    // id, under the same keys, so a renamed key must change in both places.
    AddMapping("country", &Player::country);
    AddMapping("push_notification_token", &Player::pushNotificationToken);
    AddMapping("status", &Player::status);
    AddMapping("last_active", &Player::lastActive);
    AddMapping("player_type", &Player::playerType);
    AddMapping("acquisition", &Player::acquisition);
    AddMapping("record_analytics", &Player::recordAnalytics);
    AddMapping("advertising_id", &Player::advertisingID);
    AddMapping("vendor_id", &Player::vendorID);
    AddMapping("pristine_player", &Player::pristinePlayer);
    AddMapping("facebook_business_token", &Player::facebookBusinessToken);
    AddMapping("adjust_id", &Player::adjustID);
}

}
