#pragma once
// One step of a level's puzzle: its completion flag, the hint shown while it is open and an
// optional talk line spoken when it completes. Steps report to the level scene root.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "toolkit/localization/WordIDs.h"

namespace game {

class LevelStep : public engine::Behaviour {
public:
    bool isCompleted = false;
    VornToolKit::WordIDs hintID = VornToolKit::WordIDs::IDNONE;
    VornToolKit::WordIDs _levelTalkID = VornToolKit::WordIDs::IDNONE;
    engine::SceneEvent actionStepLose;

    // Marks the step done, speaks its talk line and reports to the root; a failure in either
    // report is logged and swallowed.
    void SetCompleted();
    // Locks the level's input, then fires actionStepLose.
    void ShowActionStepLose();
    // The localized hint; a completed step carries the "completed" mark after it.
    std::string HintText() const;
    void ShowTalkText();
};

}  // namespace game
