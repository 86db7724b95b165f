#pragma once
// One button per supported language; choosing one switches the game's language at once.
#include <vector>

#include "game/popups/AnimationPopup.h"
#include "toolkit/localization/SupportedLanguages.h"

namespace game {

class ButtonLanguage;
class PopupSettings;

class PopupLanguage : public AnimationPopup {
public:
    engine::Ref<ButtonLanguage> buttonLanguage;
    VornToolKit::SupportedLanguages saveSupportedLanguages = VornToolKit::SupportedLanguages::English;
    std::vector<engine::Ref<ButtonLanguage>> ListImageSelected;
    engine::Ref<PopupSettings> popupSettings;

    void DeSelectedImage();
    void CLosePopup();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
