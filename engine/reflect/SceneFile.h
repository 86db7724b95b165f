#pragma once
// Scene files: a JSON list of root objects (see docs/scene-format.md). Objects are created in
// the given scene with every field and reference set before any of them is switched on; a
// scene still loading in the background switches them on when it is activated.
#include <string>
#include <string_view>

namespace engine {

class Scene;

// False when the file is missing or wrong; every problem is logged with the file, the JSON
// pointer and what is wrong. The scene is then left partly filled: discard it.
bool LoadSceneFile(Scene& scene, const std::string& path);
bool LoadSceneText(Scene& scene, std::string_view text, const std::string& file);

}  // namespace engine
