#pragma once
// The groom of the bride-choice level. Each test item dropped on him (or the leg and mouth
// parts) makes him say a voice line in his bubble, everything locked meanwhile; when the line
// ends every bride still present takes the test, passing (idle) or failing (walking off).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class DragDropCollision;
class Level37Bride;
class Level37Leg;
class Level37MouthMan;
class LevelAudio;

class ManChooseBride : public engine::Behaviour {
  public:
    using WordIDs = VornToolKit::WordIDs;

    // The level's groom, for the leg and the mouth.
    static inline engine::Ref<ManChooseBride> instace;

    std::string Fart, Hold, Kiss, Sing;  // animation names
    std::string eventFart;               // skeleton event name
    engine::Ref<engine::GameObject> objFxFart, objFxMusic;
    engine::Ref<engine::GameObject> Tape, Scale, Dumbbel, Mic, StinkyTofu, GirlShoe;
    engine::Ref<LevelAudio> talk1, talk2, talk3, talk4, talk5, talk6, talk7, talk8, talk9;
    WordIDs wordIDTape = WordIDs::IDNONE, wordIDScale = WordIDs::IDNONE,
            wordIDDumbbel = WordIDs::IDNONE, wordIDMic = WordIDs::IDNONE,
            wordShoe = WordIDs::IDNONE, wordStinkyTofu = WordIDs::IDNONE,
            wordGirlShoe = WordIDs::IDNONE, wordGirlKiss = WordIDs::IDNONE,
            wordLeg = WordIDs::IDNONE;
    engine::Ref<Level37MouthMan> level37MouthMan;
    engine::Ref<Level37Leg> level37Leg;
    std::vector<engine::Ref<DragDropCollision>> dragDropCollisions;
    std::vector<engine::Ref<Level37Bride>> ListBride;
    engine::Ref<VornToolKit::UILocalizationComponent>
        uiLocalizationComponent;  // bubble = grandparent
    engine::SceneEvent actionCompleted;

    // Taken from the same object when created (and by MixSkin).
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void ActionTape();
    void ActionScale();
    void ActionDumbbel();
    void ActionMic();
    void ActionShoeTofu();
    void ActionStinkyTofu();
    void ActionGirlShoe();
    void ActionKiss();
    void ActionLeg();

    // Locks the items, leg and mouth, shows the bubble for timeDelay game seconds.
    void PlayTalk(WordIDs contentTalk, float timeDelay, std::function<void()> actionStartTalk,
                  std::function<void()> actionTalkDone);
    // Unlocks everything, holds, and fires actionCompleted once every step is done.
    void PlayIdleHold();
    void PlayAnim(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);
    void UpdateKin(const std::string& _skinName);
    void MixSkin();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Talks `word` for the length of `voice`, then gives `test` to every active bride.
    void Test(LevelAudio* voice, WordIDs word, void (Level37Bride::*test)(),
              engine::GameObject* itemHidden, std::function<void()> atEnd = {});
    void OnSkeletonEvent(const std::string& name);
    void Subscribe();
    void Unsubscribe();
    void SetLocks(bool allow);
    engine::Routine TalkRoutine(float timeDelay, std::function<void()> actionTalkDone);
    engine::EventHandle eventHandle_{};
};

// The leg or the mouth, released: it moves back to `originPos` over `timeMove` (linear), then
// the groom holds again.
void ReturnPartToGroom(engine::Transform& part, engine::Vec3 originPos, float timeMove);

}  // namespace game
