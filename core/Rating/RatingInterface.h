#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace QVRating::Interface
{

// The scene's supplier of the rating pop-up's template, given to the ratings manager at start-up.
// The template is named by resource path; none means the prompt never shows. Main thread only.
class RatingInterface : public Platform::Component
{
public:
    void SetRatingTemplate(std::optional<std::string> path) { m_ratingTemplate = std::move(path); }
    std::optional<std::string> GetRatingTemplateObject() const { return m_ratingTemplate; }

private:
    std::optional<std::string> m_ratingTemplate;
};

}
