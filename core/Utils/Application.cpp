/*
 * Hands out the build's version constant as a string of its own.
 */
#include "core/Utils/Application.h"

namespace QVCore::Utils
{

std::string Application::GetApplicationVersion()
{
    return std::string(APPLICATION_VERSION);
}

}
