/*
 * Gates the Continue button on two inputs, an age choice and the policy toggle. Start wires the
 * listeners, and both inputs end in UpdateContinue, which alone decides whether the button is
 * visible. Pressing it calls on LoadingController to let the scene in and closes the popup.
 */
#include "game/ads/PopupAskAge.h"

#include "engine/device/Device.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/shell/LoadingController.h"
#include "toolkit/common/VornCommonConst.h"

namespace game {

VORN_REFLECT(PopupAskAge) {
    r.Field("colorTextDefault", &PopupAskAge::colorTextDefault);
    r.Field("sprEnable", &PopupAskAge::sprEnable);
    r.Field("sprDisable", &PopupAskAge::sprDisable);
    r.Field("acceptPolicyToggle", &PopupAskAge::acceptPolicyToggle);
    r.Field("btnOver", &PopupAskAge::btnOver);
    r.Field("btnUnder", &PopupAskAge::btnUnder);
    r.Field("btnPolicy", &PopupAskAge::btnPolicy);
    r.Field("btnContinue", &PopupAskAge::btnContinue);
    r.Op("Continue", &PopupAskAge::Continue);
}

namespace {
void SetSprite(const engine::Ref<engine::ui::Button>& button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* b = button.get())
        if (auto* image = b->GetComponent<engine::ui::Image>()) image->sprite = sprite;
}
}  // namespace

void PopupAskAge::Start() {
    if (auto* b = btnPolicy.get())
        b->onClick.AddListener([] { engine::Device::OpenURL(VornToolKit::VornCommonConst::PolicyLink); }, this);
    if (auto* b = btnOver.get()) b->onClick.AddListener([this] { ChooseAge(true); }, this);
    if (auto* b = btnUnder.get()) b->onClick.AddListener([this] { ChooseAge(false); }, this);
    if (auto* b = btnContinue.get()) b->onClick.AddListener([this] { Continue(); }, this);
    if (auto* t = acceptPolicyToggle.get()) t->onValueChanged.Add([this](bool) { UpdateContinue(); }, this);
    // Listeners run only on later events, so the first state is set here: the button stays hidden
    // until an age is chosen.
    UpdateContinue();
}

void PopupAskAge::ChooseAge(bool over) {
    // Stays true from the first choice on; choosing the other age just swaps the two sprites.
    isClickSelectAge = true;
    SetSprite(over ? btnOver : btnUnder, sprEnable);
    SetSprite(over ? btnUnder : btnOver, sprDisable);
    UpdateContinue();
}

void PopupAskAge::UpdateContinue() {
    // Read afresh each time, so clearing the toggle hides the button again; a missing toggle
    // counts as not accepted.
    const bool accepted = acceptPolicyToggle && acceptPolicyToggle->isOn;
    if (auto* b = btnContinue.get()) b->gameObject().SetActive(accepted && isClickSelectAge);
}

void PopupAskAge::Continue() {
    // Without a LoadingController the popup still closes.
    if (auto* loading = LoadingController::instance.get()) loading->ActionActiveScene();
    gameObject().SetActive(false);
}

}  // namespace game
