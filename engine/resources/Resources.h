#pragma once
// Assets loaded by name from <asset root>/Resources: templates ("Popups/PopupHint" ->
// Resources/Popups/PopupHint.json), settings records of a registered record type
// ("AdSettingsData" -> Resources/AdSettingsData.json) and text resources ("LocalizationFile"
// -> LocalizationFile.json or .txt, raw). Loads are cached: the same name gives the same
// object. A missing or wrong file is logged, naming the file, and gives null (cached too, so it
// is reported once). Names are relative paths without "." or ".." parts.
//
// Fields that name resources: std::shared_ptr<const Template> and std::shared_ptr<Record>
// read a resource name from data (include this header where such a field is registered).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"

namespace engine {

class Resources {
public:
    // Sets the assets folder and empties the cache.
    static void SetAssetRoot(std::string root);
    static const std::string& assetRoot();
    static std::string ResourcePath(std::string_view name, std::string_view extension);

    static std::shared_ptr<const Template> Load(std::string_view name);
    template <class T>
    static std::shared_ptr<T> LoadRecord(std::string_view name) {
        return std::static_pointer_cast<T>(LoadRecord(name, typeid(T)));
    }
    static std::shared_ptr<void> LoadRecord(std::string_view name, std::type_index type);
    static std::shared_ptr<const std::string> LoadText(std::string_view name);

    static void UnloadAll();
};

// The folder of one asset cache: <asset root>/<sub> ("assets/sprites"), or a folder set for it
// (tests). Caches ask Refresh() before a load: it returns true when the folder in effect is no
// longer the one they were filled from, so they drop what they hold.
class AssetFolder {
public:
    explicit AssetFolder(std::string sub) : sub_(std::move(sub)) {}
    const std::string& path() const;
    // "" goes back to the asset root's subfolder.
    void Set(std::string folder) { override_ = std::move(folder); }
    bool Refresh();

private:
    std::string sub_, override_;
    mutable std::string path_;
    std::string filledFrom_;
};

// True for a relative name made of non-empty parts other than "." and "..", without '\'.
bool IsSafeAssetName(std::string_view name);

namespace reflect {

template <>
struct Codec<std::shared_ptr<const Template>> {
    static bool Read(const Value& v, std::shared_ptr<const Template>& out);
};

bool ReadRecordName(const Value& v, std::shared_ptr<void>& out, std::type_index type);

template <class T>
    requires RecordType<std::remove_const_t<T>>
struct Codec<std::shared_ptr<T>> {
    static bool Read(const Value& v, std::shared_ptr<T>& out) {
        std::shared_ptr<void> record;
        if (!ReadRecordName(v, record, typeid(std::remove_const_t<T>))) return false;
        out = std::static_pointer_cast<T>(record);
        return true;
    }
};

}  // namespace reflect
}  // namespace engine
