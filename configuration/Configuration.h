// Base of the five configuration assets and their loading. Each asset is one JSON file named by
// its type without the word "Configuration": GameplayConfiguration is _Configuration/Gameplay.json
// under the assets folder. Missing fields keep the constructor's values; unknown fields are ignored.
#pragma once

#include <chrono>
#include <concepts>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "configuration/AssetsPath.h"

namespace Stackfold {

class JsonField;

// A configuration asset being read on a worker thread. IsDone() never waits; Take() waits for the
// read and hands over the asset (nothing when its file is absent), or throws the ConfigurationError
// of an unusable file. Take() may be called once.
template <class T>
class PendingConfiguration {
public:
    PendingConfiguration(std::string resourceName, std::future<std::unique_ptr<T>> result)
        : resourceName(std::move(resourceName)), result(std::move(result)) {}

    // "_Configuration/Gameplay" for GameplayConfiguration.
    const std::string& ResourceName() const { return resourceName; }
    bool IsDone() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    std::unique_ptr<T> Take() { return result.get(); }

private:
    std::string resourceName;
    std::future<std::unique_ptr<T>> result;
};

class Configuration {
public:
    static constexpr std::string_view ResourceFolder = "_Configuration";

    virtual ~Configuration() = default;
    // The asset's type name, e.g. "GameplayConfiguration".
    virtual std::string_view TypeName() const = 0;
    // Reads the file's fields over the current values (assetsRoot locates files it refers to).
    virtual void ReadJson(const JsonField& object, const std::filesystem::path& assetsRoot) = 0;

    // "GameplayConfiguration" -> "_Configuration/Gameplay"
    static std::string ResourceName(std::string_view typeName);
    static std::filesystem::path ResourcePath(std::string_view typeName,
                                              const std::filesystem::path& assetsRoot = AssetsPath());

    // The asset of type T, or nothing when its file is absent. A file that is present but unusable
    // throws ConfigurationError.
    template <class T>
    requires std::derived_from<T, Configuration> && std::default_initializable<T>
    static std::unique_ptr<T> Load(const std::filesystem::path& assetsRoot = AssetsPath()) {
        auto asset = std::make_unique<T>();
        if (!LoadInto(*asset, assetsRoot)) return nullptr;
        return asset;
    }
    // Starts reading the asset of type T on a worker thread and returns the pending read.
    template <class T>
    requires std::derived_from<T, Configuration> && std::default_initializable<T>
    static PendingConfiguration<T> LoadAsync(const std::filesystem::path& assetsRoot = AssetsPath()) {
        return PendingConfiguration<T>(
            ResourceName(T::StaticTypeName),
            std::async(std::launch::async, [assetsRoot] { return Load<T>(assetsRoot); }));
    }
    // The same by type name; nothing for a name that is no configuration type.
    static std::unique_ptr<Configuration> Load(std::string_view typeName,
                                               const std::filesystem::path& assetsRoot = AssetsPath());

private:
    static bool LoadInto(Configuration& asset, const std::filesystem::path& assetsRoot);
};

}  // namespace Stackfold
