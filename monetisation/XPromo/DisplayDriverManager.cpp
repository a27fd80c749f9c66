/*
 * Each request replaces the four callbacks of the one before and finishes inside the same call, so
 * a caller must expect `finished` before `DisplayCrossPromo` returns.
 */
#include "monetisation/XPromo/DisplayDriverManager.h"

#include <utility>

namespace QVXPromo::UI
{

void DisplayDriverManager::DisplayCrossPromo(Callback failed, Callback skipped, Callback finished, Callback clicked)
{
    m_failed = std::move(failed);
    m_skipped = std::move(skipped);
    m_finished = std::move(finished);
    m_clicked = std::move(clicked);
    // A copy: the callback may drop this driver.
    if (const Callback done = m_finished)
    {
        done();
    }
}

}
