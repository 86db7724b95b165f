#pragma once
// The persistent scene object that owns the text table and the current language, created on
// first use by API. Language changes notify actionLocalized, then redraw every active
// ILocalizationComponent in the loaded scenes.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/localization/LocalizationCore.h"

namespace VornToolKit {

class LocalizationManager final : public engine::Behaviour, public LocalizationCore {
public:
    // The instance; the first call creates the "LocalizationManager" object (surviving scene
    // loads) and initialises it from the "LocalizationFile" and "LocalizationData" resources
    // and the device language.
    static LocalizationManager& Instance();

    static inline engine::Ref<LocalizationManager> instance;

    void OnDisable() override;

protected:
    void RefreshComponents() override;
    void RefreshLabels() override;
};

}  // namespace VornToolKit
