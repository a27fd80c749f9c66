/*
 * Runs the given callback inside the call itself; an empty one is skipped, since calling it would
 * throw.
 */
#include "core/IDFA/QVIDFAManager.h"

namespace QVCore::IDFA
{

void QVIDFAManager::TryShowIDFAPopUp(const std::function<void()>& finishedCallback)
{
    if (finishedCallback)
    {
        finishedCallback();
    }
}

}
