/*
 * Supplies the overlay canvas, from the "VornCommonCanvas" template when that is usable and
 * otherwise built in code. Either way Create() returns a canvas whose PopupLoading is set, because
 * FromTemplate() rejects a copy without one and Build() fills it in. goToastNoVideo is not checked
 * on the template path, so it can be null there.
 */
#include "toolkit/common/VornCommonCanvas.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/resources/Resources.h"
#include "toolkit/common/RotateLoop.h"

namespace VornToolKit {
namespace {

constexpr const char* kTemplate = "VornCommonCanvas";

VornCommonCanvas* FromTemplate(engine::Transform& parent) {
    std::error_code ec;
    // The file is looked for first so that a project without the template gets the built-in
    // overlay with no error logged. With the error_code overload a failed lookup counts as absent
    // instead of throwing.
    if (!std::filesystem::exists(engine::Resources::ResourcePath(kTemplate, ".json"), ec))
        return nullptr;
    auto original = engine::Resources::Load(kTemplate);
    if (!original) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*original, &parent);
    if (auto* canvas = copy.GetComponent<VornCommonCanvas>(); canvas && canvas->PopupLoading)
        return canvas;
    engine::log::Error(
        std::string(kTemplate) +
        ": the template has no VornCommonCanvas with a PopupLoading; using the built-in overlay");
    // The rejected copy already hangs under the parent, so it is removed before Build() adds its
    // own.
    engine::Destroy(&copy);
    return nullptr;
}

VornCommonCanvas& Build(engine::Transform& parent) {
    auto& root = engine::GameObject::Create(kTemplate, &parent);
    auto& canvas = root.AddComponent<VornCommonCanvas>();
    auto& popup = engine::GameObject::Create("PopupLoading", &root.transform(), nullptr, false);
    auto& loading = popup.AddComponent<VornCommonPopupLoading>();
    loading.IconAds = &engine::GameObject::Create("IconAds", &popup.transform());
    engine::GameObject::Create("Loading", &popup.transform())
        .AddComponent<RotateLoop>()
        .useUnscaleTime = true;
    canvas.PopupLoading = &loading;
    canvas.goToastNoVideo =
        &engine::GameObject::Create("ToastNoVideo", &root.transform(), nullptr, false);
    return canvas;
}

}  // namespace

VORN_REFLECT(VornCommonCanvas) {
    r.Field("PopupLoading", &VornCommonCanvas::PopupLoading);
    r.Field("goToastNoVideo", &VornCommonCanvas::goToastNoVideo);
}

VornCommonCanvas& VornCommonCanvas::Create(engine::Transform& parent) {
    if (auto* canvas = FromTemplate(parent)) return *canvas;
    return Build(parent);
}

}  // namespace VornToolKit
