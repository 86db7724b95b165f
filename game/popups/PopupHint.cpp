/*
 * Offers a prompt or the full answer while the level stands still, then swaps the buttons for the
 * revealed text or picture. Both clicks end in Reveal: a prompt gets there at once by spending a
 * credit, or through a rewarded video when none are left, and the answer takes the video route.
 * Clicks are counted in the level root before the advert and completions after the reveal, so the
 * two numbers can differ. The credits belong to UserData, and PopupIngame's badge has to be told
 * when they change.
 */
#include "game/popups/PopupHint.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupIngame.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}

// Points into the current level root, so the result is fetched anew for each use and not kept
// across an advert.
CheckRewardInLevel* Record() {
    auto* root = LevelLoader::instance.get();
    return root ? &root->checkRewardInLevel : nullptr;
}

}  // namespace

void PopupHint::Awake() {
    AnimationPopup::Awake();
    if (auto* b = btnViewPrompts.get()) b->onClick.AddListener([this] { OnViewPromptsClick(); });
    if (auto* b = btnViewAnswers.get()) b->onClick.AddListener([this] { OnViewAnswersClick(); });
}

void PopupHint::OnEnable() {
    AnimationPopup::OnEnable();
    screens::ShowMrecAds();
    RefreshView();
    engine::Time::SetTimeScale(0);
}

void PopupHint::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
    // Sets 1 outright; a different scale from before the popup opened is not brought back.
    engine::Time::SetTimeScale(1);
}

void PopupHint::RefreshView() {
    // Each opening starts from the buttons again, even if a hint was revealed last time.
    Show(contentButtons, true);
    Show(contentHint, false);
    Show(contentHintText, false);
    if (auto* image = imgHint.get()) image->gameObject().SetActive(false);
    const int hints = UserData::Hint();
    if (auto* t = txtHint.get()) t->text = "x" + std::to_string(hints);
    Show(objAdsViewPrompts, hints <= 0);
}

void PopupHint::Reveal(const std::string& text) {
    Show(contentButtons, false);
    Show(contentHint, true);
    auto* image = imgHint.get();
    if (image) image->gameObject().SetActive(false);
    Show(contentHintText, false);
    auto* root = LevelLoader::instance.get();
    // Without a level root the text branch is taken, because the picture can only come from the
    // root.
    if (!root || root->IsHintText()) {
        if (auto* t = txtLevelHint.get()) t->text = text;
        Show(contentHintText, true);
    } else if (image) {
        image->gameObject().SetActive(true);
        image->sprite = root->imgHint;
        image->SetNativeSize();
    }
}

void PopupHint::OnViewPromptsClick() {
    if (auto* r = Record()) ++r->prompts_click;
    auto reveal = [this] {
        auto* root = LevelLoader::instance.get();
        Reveal(root ? root->GetHintText() : std::string());
        if (auto* r = Record()) ++r->prompts_done;
    };
    if (UserData::Hint() <= 0) {
        // Without credits the prompt costs a rewarded advert; nothing is spent.
        screens::ShowRewardedVideo("button_view_prompts", reveal);
        return;
    }
    // With 3 credits this stores 2, the bar's badge and this popup's label follow, and the hint
    // appears without an advert.
    UserData::Hint(UserData::Hint() - 1);
    if (auto* bar = PopupIngame::instance.get()) bar->CheckViewHint();
    if (auto* t = txtHint.get()) t->text = "x" + std::to_string(UserData::Hint());
    reveal();
}

void PopupHint::OnViewAnswersClick() {
    if (auto* r = Record()) ++r->answer_click;
    screens::ShowRewardedVideo("button_view_answers", [this] {
        auto* root = LevelLoader::instance.get();
        // For a level with a picture hint, Reveal ignores this text and shows root->imgHint, as it
        // does for a prompt.
        Reveal(root ? root->GetAllHintText() : std::string());
        if (auto* r = Record()) ++r->answer_done;
    });
}

VORN_REFLECT(PopupHint) {
    r.Base<AnimationPopup>();
    r.Field("txtHint", &PopupHint::txtHint);
    r.Field("txtLevelHint", &PopupHint::txtLevelHint);
    r.Field("btnViewPrompts", &PopupHint::btnViewPrompts);
    r.Field("btnViewAnswers", &PopupHint::btnViewAnswers);
    r.Field("imgHint", &PopupHint::imgHint);
    r.Field("objAdsViewPrompts", &PopupHint::objAdsViewPrompts);
    r.Field("contentButtons", &PopupHint::contentButtons);
    r.Field("contentHint", &PopupHint::contentHint);
    r.Field("contentHintText", &PopupHint::contentHintText);
    r.Op("RefreshView", &PopupHint::RefreshView);
    r.Op("OnViewPromptsClick", &PopupHint::OnViewPromptsClick);
    r.Op("OnViewAnswersClick", &PopupHint::OnViewAnswersClick);
}

}  // namespace game
