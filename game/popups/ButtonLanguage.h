#pragma once
// A language of the language popup, with its selected mark.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "toolkit/localization/SupportedLanguages.h"

namespace game {

class PopupLanguage;

class ButtonLanguage : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objSelected;
    VornToolKit::SupportedLanguages language = VornToolKit::SupportedLanguages::English;
    engine::Ref<PopupLanguage> popupLanguage;

    void OnClickLanguege();
    void SetLanguage();
    void DeSelectedImage();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
