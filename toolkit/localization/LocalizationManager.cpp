#include "toolkit/localization/LocalizationManager.h"

#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/ILocalizationComponent.h"
#include "toolkit/localization/TextFile.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace VornToolKit {
namespace {

// Text of resource `name`, or nullopt when there is none (a missing file is no read error).
std::optional<std::string> ReadResource(std::string_view name, std::filesystem::path& file) {
    file = LocalizationManager::resourceFolder / (std::string(name) + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    return ReadTextFile(file);
}

AllAppTexts LoadTable() {
    std::filesystem::path file;
    auto text = ReadResource("LocalizationFile", file);
    if (!text) {
        engine::log::Error(file.string() + ": the text table is missing; every text is empty");
        return {};
    }
    return ParseAppTexts(*text, file.string()).value_or(AllAppTexts{});
}

std::optional<LocalizationData> LoadSettings() {
    std::filesystem::path file;
    auto text = ReadResource("LocalizationData", file);
    return text ? ParseLocalizationData(*text, file.string()) : std::nullopt;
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
    manager.Initialise(LoadTable(), LoadSettings(),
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
