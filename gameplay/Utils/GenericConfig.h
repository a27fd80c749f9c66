#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/engine/Resources.h"

namespace QVGameplay
{

// Base of configuration assets reached through one static instance: the data asset of type T
// registered under the resource path "Configs", loaded on first use; none when no such asset is
// registered (`CreateConfig`, which a deriving class may shadow, makes nothing here). Main thread
// only.
template<class T>
class GenericConfig
{
public:
    static constexpr const char* RESOURCE_PATH = "Configs";

    static std::shared_ptr<T> Instance()
    {
        if (!s_instance)
        {
            s_instance = Load();
            if (!s_instance)
            {
                CreateConfig();
            }
        }
        return s_instance;
    }
    static void SetInstance(std::shared_ptr<T> instance) { s_instance = std::move(instance); }

    static std::shared_ptr<T> Load() { return Platform::Resources::LoadAsset<T>(RESOURCE_PATH); }
    static void CreateConfig() {}
    // Creates the directory (and its parents) when it does not exist; false when it cannot.
    static bool ValidateDirectory(const std::filesystem::path& directory)
    {
        std::error_code error;
        if (std::filesystem::is_directory(directory, error))
        {
            return true;
        }
        return std::filesystem::create_directories(directory, error) && !error;
    }

protected:
    GenericConfig() = default;

private:
    static inline std::shared_ptr<T> s_instance;
};

}
