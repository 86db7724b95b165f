/*
 * Shows a line by activating the frame, setting the text and starting Display, which hides the
 * frame after showTime. The handle display_ is shared state: it is set only while a timer is
 * pending, and each path that replaces or ends a line stops that timer first.
 */
#include "game/mechanics/LevelTalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

void LevelTalk::Awake() {
    instance = this;
}

void LevelTalk::OnDisable() {
    DeactiveTextTalk();
}

void LevelTalk::ShowTalkText(VornToolKit::WordIDs _wordIDs) {
    // An old timer would hide the new line too early. With showTime 2, a line shown 1.5 seconds
    // after another stays until 3.5 and not just until 2.
    if (display_) StopCoroutine(display_);
    display_ = {};
    if (engine::GameObject* frame = Frame.get()) frame->SetActive(true);
    if (auto* text = uiLocalizationComponent.get()) {
        text->wordID = _wordIDs;
        text->Refresh();
    }
    // An inactive bubble cannot time itself; the line then simply stays.
    if (!isActiveAndEnabled()) {
        engine::log::Warning(gameObject().Path() +
                             ": narration bubble is inactive; its line is not timed");
        return;
    }
    display_ = StartCoroutine(Display());
}

engine::Routine LevelTalk::Display() {
    co_await engine::WaitForSeconds(showTime);
    // Cleared before hiding: if the frame contains this object, hiding it can run OnDisable, which
    // would otherwise stop the routine that is still executing.
    display_ = {};
    if (engine::GameObject* frame = Frame.get()) frame->SetActive(false);
}

void LevelTalk::DeactiveTextTalk() {
    if (display_) StopCoroutine(display_);
    display_ = {};
    if (engine::GameObject* frame = Frame.get()) frame->SetActive(false);
}

VORN_REFLECT(LevelTalk) {
    r.Field("Frame", &LevelTalk::Frame);
    r.Field("uiLocalizationComponent", &LevelTalk::uiLocalizationComponent);
    r.Field("showTime", &LevelTalk::showTime);
    r.Op("ShowTalkText", &LevelTalk::ShowTalkText);
    r.Op("DeactiveTextTalk", &LevelTalk::DeactiveTextTalk);
}

}  // namespace game
