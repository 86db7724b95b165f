#pragma once
// The root of every level scene. It registers the level with the shell when created (in-game
// bar, banner, rating prompts, level-start analytics), tracks the level's steps, answers the
// hint popup, holds why the level was lost, and turns a win or a loss into the in-game bar's
// win or fail sequence after a delay on game time. Its `allowControll` is the input gate every
// interactive object of the level checks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/text/Enum.h"
#include "game/shell/CheckRewardInLevel.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class Camera;
class Sprite;
class Template;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class LevelStep;

enum class LevelCondiations { None = 0, Time = 1, Process = 2, TimeAndProcess = 3 };
enum class HintType { Text = 0, Image = 1, NoHint = 2 };

class LevelLoader : public engine::Behaviour {
public:
    using WordIDs = VornToolKit::WordIDs;

    // The live level scene root: the last one created.
    static inline engine::Ref<LevelLoader> instance;

    engine::Ref<engine::Camera> cameraScreenShot;
    std::shared_ptr<const engine::Template> particleSystemChange;
    LevelCondiations levelCondiations = LevelCondiations::None;
    HintType hintType = HintType::Text;
    std::shared_ptr<engine::Sprite> imgHint;
    WordIDs WordStartTalk = WordIDs::IDNONE;
    WordIDs WordIntro = WordIDs::IDNONE;
    WordIDs WordOutroWin = WordIDs::IDNONE;
    WordIDs WordOutroLose = WordIDs::IDNONE;
    bool isHintFollowStep = false;
    int currentIndexStep = 0;
    bool isCompleted = false;
    float timeDelayShowWin = 1;
    float timeDelayShowLose = 1.5f;
    int countProgress = 0;
    bool isWin = false;
    bool allowControll = true;
    std::vector<engine::Ref<LevelStep>> ListLevelStep;
    WordIDs reasonFailed = WordIDs::IDNONE;
    CheckRewardInLevel checkRewardInLevel;
    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionGamePlayCompleted;
    engine::SceneEvent actionDisable;

    void ShowTalkText(WordIDs wordID);
    void ShowWin();
    void DelayShowWin();
    void ShowLose();
    void DelayShowLose();
    void ShowActionLose();
    void AllowControll() { allowControll = true; }
    void DontAllowControll() { allowControll = false; }
    void SpawnVfxChange(float x, float y);
    void CheckCompleted();
    void ActionGameplayCompleted();
    void SetReasonLose(WordIDs wordID) { reasonFailed = wordID; }
    void SetReasonLose() { reasonFailed = WordOutroLose; }
    std::string GetTextOuttroWin() const;
    std::string GetTextOuttroFail() const;
    void ScreenShotLevelSprite(engine::ui::Image& image, std::function<void()> onDone);
    bool IsLevelCompleted() const;
    std::string GetHintText() const;
    std::string GetAllHintText() const;
    bool IsHintText() const { return hintType == HintType::Text; }
    bool IsHintImage() const { return hintType == HintType::Image; }
    void ActionEnd();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // The shell set-up of a level opened inside the game (bar, banner, prompts, analytics).
    void RegisterWithShell();
    void CancelDelayedCalls();
    // Calls into the in-game bar, the banner, the rating flow and the talk bubble
    // (LevelLoaderScreens.cpp); each is a no-op while its counterpart is absent.
    void ShowIngameBar();
    void ShowBanner();
    static void ShowRatingPrompts(int level);
    void ShowProgress(int done, int total);
    void StartFailSequence();
};

}  // namespace game

template <>
struct engine::EnumNames<game::LevelCondiations> {
    using E = game::LevelCondiations;
    static constexpr engine::EnumMember<E> members[] = {
        {E::None, "None"}, {E::Time, "Time"}, {E::Process, "Process"}, {E::TimeAndProcess, "TimeAndProcess"}};
};

template <>
struct engine::EnumNames<game::HintType> {
    using E = game::HintType;
    static constexpr engine::EnumMember<E> members[] = {{E::Text, "Text"}, {E::Image, "Image"}, {E::NoHint, "NoHint"}};
};
