#pragma once
// A loaded scene owns its root objects. Objects of a scene that is still loading in the
// background are not active in the hierarchy until the scene is activated.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isActivated() const { return activated_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject&);
    void Activate();
    // Destroys every object now, running OnDisable and OnDestroy.
    void DestroyAll();

    std::string name_;
    int buildIndex_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
