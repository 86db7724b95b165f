#include "toolkit/localization/LocalizationManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/ILocalizationComponent.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace VornToolKit {
namespace {

// A missing table is reported by the resource loader; every text is then empty.
AllAppTexts LoadTable() {
    auto text = engine::Resources::LoadText("LocalizationFile");
    if (!text) return {};
    return ParseAppTexts(*text, engine::Resources::ResourcePath("LocalizationFile", ".json")).value_or(AllAppTexts{});
}

// Active and enabled T components of every loaded scene, the surviving one included.
template <class T>
std::vector<T*> ActiveInScenes() {
    std::vector<T*> found;
    for (engine::Scene* scene : engine::SceneManager::Get().loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>())
                if (auto* b = dynamic_cast<engine::Behaviour*>(t); b && b->isActiveAndEnabled())
                    found.push_back(t);
    return found;
}

// Skips a component switched off or destroyed by an earlier Refresh of the same pass.
template <class T>
void RefreshAll() {
    for (T* t : ActiveInScenes<T>()) {
        auto* b = dynamic_cast<engine::Behaviour*>(t);
        if (b->isActiveAndEnabled() && !b->isPendingDestroy()) t->Refresh();
    }
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    if (LocalizationManager* existing = instance.get()) return *existing;
    auto& object = engine::GameObject::Create("LocalizationManager");
    engine::DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<LocalizationManager>();
    instance = &manager;
    manager.Initialise(LoadTable(), LoadLocalizationData(),
                       static_cast<std::int32_t>(engine::Device::profile().language));
    return manager;
}

void LocalizationManager::OnDisable() {
    StopAllCoroutines();
}

void LocalizationManager::RefreshComponents() {
    RefreshAll<ILocalizationComponent>();
}

void LocalizationManager::RefreshLabels() {
    RefreshAll<UILocalizationComponent>();
}

}  // namespace VornToolKit
