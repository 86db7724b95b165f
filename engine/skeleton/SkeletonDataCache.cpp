#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

struct CacheState {
    AssetFolder folder{"skeletons"};
    // A failed load stays cached as null so its error is logged once.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};

CacheState& State() {
    static CacheState s;
    return s;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(std::string_view name) {
    CacheState& s = State();
    if (s.folder.Refresh()) s.loaded.clear();
    if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
    SkeletonLoad load;
    // Names come from scene data and become paths: they must stay inside the skeleton folder.
    if (IsSafeAssetName(name)) load = LoadSkeletonFile(s.folder.path() + "/" + std::string(name) + ".json");
    else load.error = "not a skeleton name (a relative path without . or ..)";
    if (!load.data) log::Error("skeleton \"" + std::string(name) + "\": " + load.error);
    return s.loaded.emplace(std::string(name), std::move(load.data)).first->second;
}

void SkeletonDataCache::SetRoot(std::string folder) {
    State().folder.Set(std::move(folder));
}

const std::string& SkeletonDataCache::root() { return State().folder.path(); }

void SkeletonDataCache::Clear() { State().loaded.clear(); }

}  // namespace engine
