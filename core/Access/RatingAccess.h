#pragma once

#include <memory>

namespace QVRating::Rating
{
class RatingsManager;
}

namespace QVCore
{

// The hub's door to the rating prompt, holding the ratings manager weakly. Main thread only.
class RatingAccess
{
public:
    explicit RatingAccess(std::shared_ptr<QVRating::Rating::RatingsManager> ratingsManager);

    // Shows the rating prompt when its rules allow; nothing without a ratings manager.
    void TryShowRatingPopUp();

private:
    std::weak_ptr<QVRating::Rating::RatingsManager> m_ratingsManager;
};

}
