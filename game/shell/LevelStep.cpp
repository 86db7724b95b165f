/*
 * Carries out the completion and loss of one puzzle step and builds its hint text. Completion
 * raises the step's flag, speaks the optional talk line and then asks the level root to check the
 * level; a loss closes the root's input gate before firing the step's own event. The root is
 * looked up through LevelLoader::instance on each call, and a missing root skips that part alone.
 */
#include "game/shell/LevelStep.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/LevelLoader.h"
#include "toolkit/localization/API.h"

namespace game {

using VornToolKit::API;
using VornToolKit::WordIDs;

void LevelStep::SetCompleted() {
    // The flag goes up before the report, so code run from CheckCompleted already finds this step
    // done. It also stays up if the report throws. An exception from the talk line skips
    // CheckCompleted for this call.
    isCompleted = true;
    try {
        ShowTalkText();
        if (auto* root = LevelLoader::instance.get()) root->CheckCompleted();
    } catch (const std::exception& e) {
        engine::log::Warning("LevelStep " + gameObject().Path() + ": completion report failed: " + e.what());
    }
}

void LevelStep::ShowActionStepLose() {
    // Input is locked first so that handlers of the event run with the gate closed. The event
    // fires even without a root.
    if (auto* root = LevelLoader::instance.get()) root->allowControll = false;
    actionStepLose.Invoke();
}

std::string LevelStep::HintText() const {
    std::string text = API::GetText(hintID);
    if (isCompleted) text += " <color=#007138>" + API::GetText(WordIDs::IDHintCompleted) + "</color>";
    return text;
}

void LevelStep::ShowTalkText() {
    // IDNONE marks a step with no line to speak.
    if (_levelTalkID == WordIDs::IDNONE) return;
    if (auto* root = LevelLoader::instance.get()) root->ShowTalkText(_levelTalkID);
}

VORN_REFLECT(LevelStep) {
    r.Field("isCompleted", &LevelStep::isCompleted);
    r.Field("hintID", &LevelStep::hintID);
    r.Field("_levelTalkID", &LevelStep::_levelTalkID);
    r.Field("actionStepLose", &LevelStep::actionStepLose);
    r.Op("SetCompleted", &LevelStep::SetCompleted);
    r.Op("ShowActionStepLose", &LevelStep::ShowActionStepLose);
    r.Op("ShowTalkText", static_cast<void (LevelStep::*)()>(&LevelStep::ShowTalkText));
}

}  // namespace game
