#pragma once
// Build list, loading by index or name, background loads with held activation. A load replaces
// every loaded scene except the one holding objects that survive scene loads. Loads happen at
// the start of a frame; activation too.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

class AsyncOperation {
public:
    // While false the scene loads but is not switched to; progress stops at 0.9.
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false, failed_ = false;
    std::unique_ptr<Scene> scene_;
};

class SceneManager {
public:
    // Fills a new scene with its objects; returns false (after logging why) when it cannot.
    using Source = std::function<bool(Scene&)>;
    using Loader = std::function<bool(Scene&, const std::string& name)>;

    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;

    // A scene built in code under a name; takes precedence over the loader.
    void RegisterScene(std::string name, Source source);
    // How scenes that are not registered in code are read (the scene-file loader).
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    void LoadScene(std::string_view name) { LoadSceneAsync(name); }
    void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

    Scene& GetActiveScene();
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;
    // Scene loads: called by the frame loop at the start of each frame.
    void ProcessLoads();
    // Destroys every scene, the persistent one included (world teardown).
    void UnloadAll();

    static SceneManager& Get();

private:
    std::shared_ptr<AsyncOperation> Enqueue(std::string name, int buildIndex);
    bool Fill(AsyncOperation& op);
    void Activate(AsyncOperation& op);

    std::vector<std::string> buildList_;
    std::vector<std::pair<std::string, Source>> sources_;
    Loader loader_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, activated scenes
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
};

}  // namespace engine
