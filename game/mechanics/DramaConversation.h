#pragma once
// A question-and-answer dialogue between three characters: character 1 asks, the player picks
// an answer on a button, character 2 says it, character 3 judges. A wrong answer costs a heart;
// with no heart left the dialogue is lost, after the last question it is won. Pacing follows the
// voice clips' lengths on game time; disabling it cancels its waits and scheduled calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/DramaContent.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonDramaConversation;
class CharacterSetup;
class DramaCharacter;
class LevelStep;

class DramaConversation : public engine::Behaviour {
  public:
    engine::Ref<DramaCharacter> DramaCharacter1;  // asks
    engine::Ref<DramaCharacter> DramaCharacter2;  // answers for the player
    engine::Ref<DramaCharacter> DramaCharacter3;  // judges
    engine::Ref<LevelAudio> soundSmile;
    engine::Ref<LevelAudio> soundAngry;
    engine::Ref<CharacterSetup> Electric;            // played when the lives run low
    std::vector<engine::Ref<LevelStep>> levelSteps;  // one per question
    std::vector<engine::Ref<engine::GameObject>> ListHeart;
    std::vector<engine::Ref<ButtonDramaConversation>> buttonDramaConversations;
    std::vector<DramaContent> dramaContents;
    engine::SceneEvent actionWin;
    engine::SceneEvent actionLose;

    // Run-time state.
    int currentLife = 0;
    int currentIndexConversation = -1;
    DrameChooseAnswer currentChooseAnswer;

    void GetAnswer(const DrameChooseAnswer& _drameChooseAnswer);
    void StartConversation();
    void ShowButton(bool state);

    void Awake() override;
    void OnDisable() override;

  private:
    void Judge();
    void NextQuestionLater();
};

}  // namespace game
