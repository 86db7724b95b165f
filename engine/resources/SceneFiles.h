#pragma once
// Scenes from files: the build list from <asset root>/scenes/build.json and each scene from
// <asset root>/scenes/<Name>.json, installed into the running World's SceneManager.
#include <string>

namespace engine {

// False (logged) when the build list cannot be read; the loader is installed either way.
bool InstallSceneFiles(const std::string& assetRoot);

}  // namespace engine
