/*
 * Keeps registered tests in one list behind a mutex. Readers get a copy made under the lock, so
 * they can walk or move from it while other threads register or clear.
 */
#include "core/Debugging/UnitTest/QVUnitTestRegistry.h"

#include <mutex>

namespace QVCore::UnitTest
{
namespace
{

std::mutex s_mutex;
std::vector<QVUnitTestRegistration> s_registrations;

}

void QVUnitTestRegistry::Register(QVUnitTestRegistration registration)
{
    if (!registration.method)
    {
        return;
    }
    const std::lock_guard lock(s_mutex);
    s_registrations.push_back(std::move(registration));
}

std::vector<QVUnitTestRegistration> QVUnitTestRegistry::Registrations()
{
    const std::lock_guard lock(s_mutex);
    return s_registrations;
}

void QVUnitTestRegistry::Clear()
{
    const std::lock_guard lock(s_mutex);
    s_registrations.clear();
}

}
