#pragma once
// The questions and answers of a dialogue, as scene data.
#include <vector>

#include "engine/core/Object.h"
#include "toolkit/localization/WordIDs.h"

namespace game {

class LevelAudio;

struct DrameChooseAnswer {
    VornToolKit::WordIDs wordChooseAnswer = VornToolKit::WordIDs::IDNONE;  // on the button
    VornToolKit::WordIDs wordShowChooseAnswer =
        VornToolKit::WordIDs::IDNONE;  // said by the answerer
    engine::Ref<LevelAudio> levelAudio;
    bool isRightAnswer = false;
};

struct DramaContent {
    VornToolKit::WordIDs wordCharacter = VornToolKit::WordIDs::IDNONE;  // the question
    engine::Ref<LevelAudio> levelAudioCharacter;
    std::vector<DrameChooseAnswer> drameChooseAnswers;
};

}  // namespace game
