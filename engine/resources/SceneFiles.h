#pragma once
// Scenes from files: the build list from <asset root>/scenes/build.json and each scene from
// <asset root>/scenes/<Name>.json, installed into the running World's SceneManager.
#include <string>

namespace engine {

// False (logged) when the build list cannot be read; the loader is installed either way.
bool InstallSceneFiles(const std::string& assetRoot);

// Reads {"scenes": ["Boot", "Game", ...]} into the running World's build list; false, with
// errors naming the file and the position or JSON pointer, when it cannot (the list is kept).
bool LoadBuildList(const std::string& path);

}  // namespace engine
