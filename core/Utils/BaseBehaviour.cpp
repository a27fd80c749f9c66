/*
 * Keeps the cancel keys of a component's web image requests and cancels them on request, on
 * destruction and in the destructor. Cancelling empties the list, so running it again does
 * nothing.
 */
#include "core/Utils/BaseBehaviour.h"

#include <utility>

namespace QVCore::Utils
{

BaseBehaviour::~BaseBehaviour()
{
    CancelRequests();
}

void BaseBehaviour::ImageRequest(const std::string& url, WebImage::SuccessCallback callback,
                                 WebImage::FailedCallback failedCallback, WebImage::ProgressCallback progressCallback,
                                 const std::string& cancelKey, float requestTimeout)
{
    if (!cancelKey.empty())
    {
        // Recorded before the request starts. A request without a key is not recorded, so
        // CancelRequests does not reach it.
        m_imageRequests.push_back(cancelKey);
    }
    WebImage::Request(url, std::move(callback), std::move(failedCallback), std::move(progressCallback), cancelKey,
                      requestTimeout);
}

void BaseBehaviour::CancelRequests()
{
    // Taken first: a cancel never calls back, but the list must be empty whatever happens next.
    for (const std::string& key : std::exchange(m_imageRequests, {}))
    {
        WebImage::CancelRequest(key);
    }
}

void BaseBehaviour::OnDestroyed()
{
    CancelRequests();
    HandleDestroyed();
}

}
