/*
 * Hands the prompt request to the ratings manager under a temporary strong reference; whether
 * anything appears is decided there, not here.
 */
#include "core/Access/RatingAccess.h"

#include "core/Access/AccessFields.h"
#include "core/Rating/RatingsManager.h"

namespace QVCore
{

RatingAccess::RatingAccess(std::shared_ptr<QVRating::Rating::RatingsManager> ratingsManager)
{
    detail::StoreIfEmpty(m_ratingsManager, ratingsManager);
}

void RatingAccess::TryShowRatingPopUp()
{
    if (auto ratingsManager = m_ratingsManager.lock())
    {
        ratingsManager->TryShowRatingsPopUp();
    }
}

}
