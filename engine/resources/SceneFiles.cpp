#include "engine/resources/SceneFiles.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"

namespace engine {

bool InstallSceneFiles(const std::string& assetRoot) {
    SceneManager& scenes = SceneManager::Get();
    scenes.SetLoader([assetRoot](Scene& scene, const std::string& name) {
        if (!IsSafeAssetName(name) || name.find('/') != std::string::npos) {
            log::Error("LoadScene: \"" + name + "\" is not a scene name");
            return false;
        }
        return LoadSceneFile(scene, assetRoot + "/scenes/" + name + ".json");
    });
    return scenes.LoadBuildList(assetRoot + "/scenes/build.json");
}

}  // namespace engine
