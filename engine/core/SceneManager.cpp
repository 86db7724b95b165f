/*
 * Queues scene loads and carries them out in ProcessLoads, so a request never switches scenes
 * inside the caller. Each request is an AsyncOperation shared by the caller and the queue; Fill
 * builds its scene off to the side, and Activate then swaps it in for the loaded ones. The
 * persistent scene sits outside scenes_, which is why a swap doesn't touch it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

// Starts with an empty active scene, so objects have a place to live before the first load. Both
// built-in scenes use index -1, the value for names outside the build list.
SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent_->Activate();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
    active_->Activate();
}

SceneManager::~SceneManager() { UnloadAll(); }

SceneManager& SceneManager::Get() { return World::Get().scenes(); }

// Requests are dropped first, along with scenes filled but not yet activated. The persistent scene
// goes last, after the objects of the ordinary scenes.
void SceneManager::UnloadAll() {
    pending_.clear();
    for (auto& s : scenes_) s->DestroyAll();
    scenes_.clear();
    if (persistent_) persistent_->DestroyAll();
    active_ = nullptr;
}

void SceneManager::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

int SceneManager::BuildIndexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::RegisterScene(std::string name, Source source) {
    for (auto& [n, s] : sources_)
        if (n == name) {
            s = std::move(source);
            return;
        }
    sources_.emplace_back(std::move(name), std::move(source));
}

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(std::string name, int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = std::move(name);
    op->buildIndex_ = buildIndex;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Enqueue(std::string(name), BuildIndexOf(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is not in the build list");
        // The operation is queued only to be built and is taken out again at once, so ProcessLoads
        // never sees it. The caller receives one that is already done and failed.
        auto op = Enqueue("", buildIndex);
        op->failed_ = op->done_ = true;
        pending_.pop_back();
        return op;
    }
    return Enqueue(buildList_[buildIndex], buildIndex);
}

Scene& SceneManager::GetActiveScene() { return active_ ? *active_ : *persistent_; }

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

// On failure a partly filled scene can remain in op.scene_; ProcessLoads discards it.
bool SceneManager::Fill(AsyncOperation& op) {
    op.scene_ = std::make_unique<Scene>(op.name_, op.buildIndex_);
    for (auto& [n, source] : sources_)
        if (n == op.name_) return source(*op.scene_);
    if (loader_) return loader_(*op.scene_, op.name_);
    log::Error("LoadScene: no scene named '" + op.name_ + "'");
    return false;
}

void SceneManager::Activate(AsyncOperation& op) {
    // Single mode: everything but the surviving objects goes.
    auto old = std::move(scenes_);
    // The old scenes leave scenes_ and active_ is cleared before anything is destroyed, so
    // teardown code that asks for the active scene gets the persistent one, not a scene being
    // taken apart.
    scenes_.clear();
    active_ = nullptr;
    for (auto& s : old) s->DestroyAll();
    old.clear();
    scenes_.push_back(std::move(op.scene_));
    active_ = scenes_.back().get();
    trace::Emit("scene", {{"name", active_->name()}, {"index", std::int64_t(active_->buildIndex())}});
    log::Info("Scene loaded: " + active_->name());
    // Runs after active_ is set, so code started by activation already sees the new scene as the
    // active one.
    active_->Activate();
    op.progress_ = 1;
    op.done_ = true;
    op.completed.Invoke();
}

void SceneManager::ProcessLoads() {
    if (pending_.empty()) return;
    auto ops = pending_;  // activation may request further loads
    for (auto& op : ops) {
        // An operation is filled once. If activation is held, it keeps its scene and later frames
        // take the second branch. Two unheld requests in one frame both run in order, so the
        // second scene replaces the first.
        if (!op->scene_ && !op->failed_) {
            if (!Fill(*op)) {
                log::Error("LoadScene: scene '" + op->name_ + "' failed to load; the current scene stays");
                op->scene_.reset();
                op->failed_ = op->done_ = true;
                op->completed.Invoke();
            } else {
                op->progress_ = 0.9f;
                if (op->allowSceneActivation) Activate(*op);
            }
        } else if (op->scene_ && op->allowSceneActivation) {
            Activate(*op);
        }
    }
    // Held operations and requests added during the loop aren't done, so they stay for a later
    // frame.
    std::erase_if(pending_, [](auto& op) { return op->done_; });
}

}  // namespace engine
