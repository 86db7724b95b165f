/*
 * Compiles a file or a text into a plan and builds that into the caller's scene; a null plan or a
 * failed build gives false.
 */
#include "engine/reflect/SceneFile.h"

#include "engine/reflect/Plan.h"

namespace engine {
namespace {

bool Load(Scene& scene, std::unique_ptr<reflect::Plan> plan) {
    if (!plan) return false;
    bool ok = false;
    reflect::BuildPlan(*plan, &scene, nullptr, ok);
    return ok;
}

}  // namespace

bool LoadSceneFile(Scene& scene, const std::string& path) { return Load(scene, reflect::CompilePlanFile(path)); }

bool LoadSceneText(Scene& scene, std::string_view text, const std::string& file) {
    return Load(scene, reflect::CompilePlan(text, file));
}

}  // namespace engine
