/*
 * Connects the SceneManager to scene files on disk. InstallSceneFiles sets the loader, which turns
 * a scene name into a path whenever a scene is requested, and then reads the build list.
 * LoadBuildList checks the whole document before it touches the manager.
 */
#include "engine/resources/SceneFiles.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Reader.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"

namespace engine {

bool InstallSceneFiles(const std::string& assetRoot) {
    SceneManager& scenes = SceneManager::Get();
    // Captures the root by value because the loader outlives this call.
    scenes.SetLoader([assetRoot](Scene& scene, const std::string& name) {
        // Scene files sit directly in the scenes folder, so a slash is refused here although other
        // asset names may have one.
        if (!IsSafeAssetName(name) || name.find('/') != std::string::npos) {
            log::Error("LoadScene: \"" + name + "\" is not a scene name");
            return false;
        }
        return LoadSceneFile(scene, assetRoot + "/scenes/" + name + ".json");
    });
    return LoadBuildList(assetRoot + "/scenes/build.json");
}

bool LoadBuildList(const std::string& path) {
    auto doc = reflect::ReadJsonFile(path);
    if (!doc) return false;
    reflect::Reader reader(path, doc->root());
    reflect::Value root = reader.Root();
    if (root.kind() != reflect::Value::Kind::Object) return root.Expected("{\"scenes\": [names...]}");
    if (!root.Has("scenes")) return root.Fail("missing \"scenes\"");
    reflect::Value list = root.Member("scenes");
    if (list.kind() != reflect::Value::Kind::Array) return list.Expected("a list of scene names");
    // Collected apart and handed over only at the end, so one bad entry leaves the current build
    // list as it was.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        reflect::Value name = list.At(i);
        if (name.kind() != reflect::Value::Kind::String) return name.Expected("a scene name");
        names.emplace_back(name.AsString());
    }
    SceneManager::Get().SetBuildList(std::move(names));
    return true;
}

}  // namespace engine
