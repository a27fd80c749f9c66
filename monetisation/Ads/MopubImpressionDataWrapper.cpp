/*
 * Keeps one advert's load times, impression data and id: starting a load clears the data and id,
 * and arriving data fills them again. Ids are built from two 64-bit random numbers with the GUID
 * version and variant bits forced in.
 */
#include "monetisation/Ads/MopubImpressionDataWrapper.h"

#include <cstdio>
#include <random>

#include "core/Utils/TimeUtils.h"
#include "platform/engine/Application.h"

namespace QVAds::Ads
{

void MopubImpressionDataWrapper::StartLoad()
{
    m_loadStartTime = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    m_loaded = false;
    m_impressionData = {};
    m_adUniqueId.reset();
}

void MopubImpressionDataWrapper::AdLoaded(const Platform::AdImpressionData& impressionData)
{
    m_impressionData = impressionData;
    m_loaded = true;
    m_loadedTime = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    m_adUniqueId = NewGuid();
    if (m_impressionData.jsonRepresentation.empty())
    {
        // Keeps an advert that loaded without JSON text distinguishable from one not loaded, which
        // reports "empty".
        m_impressionData.jsonRepresentation = EMPTY_JSON_REPRESENTATION;
    }
}

std::string MopubImpressionDataWrapper::GetJsonRepresenation() const
{
    return m_loaded ? m_impressionData.jsonRepresentation : std::string(EMPTY_JSON);
}

std::string MopubImpressionDataWrapper::NewGuid()
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (Platform::Application* app = Platform::Application::Current())
    {
        high = app->Random()();
        low = app->Random()();
    }
    else
    {
        // The device yields 32 bits a call, so two calls are joined for each half.
        std::random_device device;
        high = (static_cast<std::uint64_t>(device()) << 32) | device();
        low = (static_cast<std::uint64_t>(device()) << 32) | device();
    }
    // Version 4 and the RFC variant, as a random GUID carries them.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    // The high half fills the 8-4-4 groups and the low half the 4-12 groups; with four hyphens
    // that is 36 characters plus the terminator.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}
