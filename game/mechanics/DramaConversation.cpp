/*
 * Drives a dialogue as a loop of callbacks. StartConversation moves to the next question, fills
 * the buttons and lets the asker talk; the buttons appear when that talk ends. GetAnswer stores
 * the picked answer and lets the answerer say it, after which Judge applies the result and
 * schedules the next StartConversation or ends in a loss. The question index and the stored answer
 * carry the state between these steps, so GetAnswer is meant to follow a started question.
 */
#include "game/mechanics/DramaConversation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/ButtonDramaConversation.h"
#include "game/mechanics/CharacterSetup.h"
#include "game/mechanics/DramaCharacter.h"
#include "game/mechanics/LevelAudio.h"
#include "game/shell/GameUtilities.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LevelStep.h"

namespace game {

namespace {

constexpr float kPause = 1;  // seconds between a reaction and the next question

}  // namespace

void DramaConversation::Awake() {
    // Starts one below the first question because StartConversation increments before it reads.
    currentIndexConversation = -1;
    // Lives equal the number of `ListHeart` entries, empty references included.
    currentLife = static_cast<int>(ListHeart.size());
    Invoke(
        "StartConversation", [this] { StartConversation(); }, kPause);
}

void DramaConversation::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

void DramaConversation::NextQuestionLater() {
    Invoke(
        "StartConversation", [this] { StartConversation(); }, kPause);
}

// `mood` is a pointer to one of the animation-name members, so each character plays its own name
// for the same mood. Missing characters are skipped.
template <class Mood>
static void EachPlays(const DramaConversation& d, Mood mood) {
    for (DramaCharacter* c :
         {d.DramaCharacter1.get(), d.DramaCharacter2.get(), d.DramaCharacter3.get()})
        if (c) c->PlayAnim(c->*mood);
}

void DramaConversation::StartConversation() {
    ++currentIndexConversation;
    // With three questions the indices run from 0 to 2, and the fourth call reaches 3 and wins.
    // Wrong answers do not prevent this as long as a life is left; an empty list wins at once.
    if (currentIndexConversation >= static_cast<int>(dramaContents.size())) {
        EachPlays(*this, &DramaCharacter::Win);
        actionWin.Invoke();
        return;
    }
    if (LevelLoader* root = LevelLoader::instance.get())
        root->currentIndexStep = currentIndexConversation;
    DramaContent& content = dramaContents[static_cast<std::size_t>(currentIndexConversation)];
    // Shuffles the stored list itself. Each answer carries its own `isRightAnswer`, so the right
    // one stays marked wherever it lands.
    GameUtilities::Shuffle(content.drameChooseAnswers);
    const std::size_t answers = content.drameChooseAnswers.size();
    if (answers < buttonDramaConversations.size())
        engine::log::Error(gameObject().Path() + ": question " +
                           std::to_string(currentIndexConversation) + " has " +
                           std::to_string(answers) + " answers for " +
                           std::to_string(buttonDramaConversations.size()) +
                           " buttons; the extra buttons stay hidden");
    // A button beyond the answer count gets a blank answer, which replaces the one left from the
    // previous question and counts as wrong.
    for (std::size_t i = 0; i < buttonDramaConversations.size(); ++i)
        if (ButtonDramaConversation* button = buttonDramaConversations[i].get())
            button->drameChooseAnswer =
                i < answers ? content.drameChooseAnswers[i] : DrameChooseAnswer{};

    const float length = PlayVoiceLine(content.levelAudioCharacter.get());
    DramaCharacter* asker = DramaCharacter1.get();
    if (!asker) {
        engine::log::Error(gameObject().Path() +
                           ": DramaCharacter1 is missing; the dialogue stops");
        return;
    }
    // The callbacks are held by the asker's routine, which this component's OnDisable does not
    // stop. Each therefore tests the reference first, and the closing one also requires this
    // component to be active.
    engine::Ref<DramaConversation> self(this);
    asker->PlayTalk(
        content.wordCharacter, length,
        [self] {
            if (self && self->DramaCharacter2) self->DramaCharacter2->PlayListen();
        },
        [self] {
            DramaConversation* d = self.get();
            if (!d || !d->isActiveAndEnabled()) return;
            // Buttons are activated before ShowAnswer is called on them. That call also reaches
            // the ones left hidden.
            d->ShowButton(true);
            EachPlays(*d, &DramaCharacter::Win);
            for (const auto& b : d->buttonDramaConversations)
                if (b) b->ShowAnswer();
        });
}

// Outside a valid question the limit falls back to the number of buttons, so `state` applies to
// them all. With two answers and three buttons, showing activates the first two and keeps the
// third hidden.
void DramaConversation::ShowButton(bool state) {
    const int index = currentIndexConversation;
    const std::size_t answers =
        index >= 0 && index < static_cast<int>(dramaContents.size())
            ? dramaContents[static_cast<std::size_t>(index)].drameChooseAnswers.size()
            : buttonDramaConversations.size();
    for (std::size_t i = 0; i < buttonDramaConversations.size(); ++i)
        if (ButtonDramaConversation* button = buttonDramaConversations[i].get())
            button->gameObject().SetActive(state && i < answers);
}

void DramaConversation::GetAnswer(const DrameChooseAnswer& _drameChooseAnswer) {
    // Kept as a copy because Judge reads it only after the spoken answer has ended.
    currentChooseAnswer = _drameChooseAnswer;
    // Hidden before the answer is spoken, so no second button can be pressed during the talk.
    ShowButton(false);
    const float length = PlayVoiceLine(currentChooseAnswer.levelAudio.get());
    DramaCharacter* answerer = DramaCharacter2.get();
    if (!answerer) {
        engine::log::Error(gameObject().Path() +
                           ": DramaCharacter2 is missing; the answer is judged at once");
        Judge();
        return;
    }
    engine::Ref<DramaConversation> self(this);
    answerer->PlayTalk(
        currentChooseAnswer.wordShowChooseAnswer, length,
        [self] {
            if (!self) return;
            if (self->DramaCharacter1) self->DramaCharacter1->PlayListen();
            if (self->DramaCharacter3) self->DramaCharacter3->PlayListen();
        },
        [self] {
            if (self && self->isActiveAndEnabled()) self->Judge();
        });
}

// Applies the stored answer, then lets one character's reaction carry the `after` callback that
// continues the dialogue. If that character is missing, `after` runs at once so the dialogue does
// not stall.
void DramaConversation::Judge() {
    engine::Ref<DramaConversation> self(this);
    DramaCharacter* judge = DramaCharacter3.get();
    if (currentChooseAnswer.isRightAnswer) {
        const auto index = static_cast<std::size_t>(currentIndexConversation);
        // A missing step is only logged; the dialogue goes on to the next question.
        if (index < levelSteps.size() && levelSteps[index])
            levelSteps[index]->SetCompleted();
        else
            engine::log::Error(gameObject().Path() + ": no level step for question " +
                               std::to_string(index));
        if (soundSmile) soundSmile->PlaySound();
        auto after = [self] {
            DramaConversation* d = self.get();
            if (!d || !d->isActiveAndEnabled()) return;
            EachPlays(*d, &DramaCharacter::Idle);
            d->NextQuestionLater();
        };
        if (judge)
            judge->PlayStateSpin(judge->Right, after);
        else
            after();
        return;
    }

    // Stops at zero, so the heart loop and the checks below never see a negative count.
    if (currentLife > 0) --currentLife;
    // Hearts go out from the end of the list: with three hearts and two lives left, indices 0 and
    // 1 stay on and 2 is switched off.
    for (std::size_t i = 0; i < ListHeart.size(); ++i)
        if (engine::GameObject* heart = ListHeart[i].get())
            heart->SetActive(static_cast<int>(i) < currentLife);
    // Decides by the lives left once the reaction has ended. A wrongly answered question is not
    // asked again, since StartConversation always moves on.
    auto after = [self] {
        DramaConversation* d = self.get();
        if (!d || !d->isActiveAndEnabled()) return;
        if (d->currentLife > 0) {
            EachPlays(*d, &DramaCharacter::Idle);
            d->NextQuestionLater();
        } else {
            EachPlays(*d, &DramaCharacter::Lose);
            d->actionLose.Invoke();
        }
    };
    DramaCharacter* single = judge;
    // Tested after the loss. From three lives, the first mistake leaves 2 and only the judge
    // reacts; the second leaves 1 and the third 0, and both bring the electric effect and a
    // reaction from all three characters.
    if (currentLife <= 1) {
        if (Electric) Electric->PlayAnimNoLoop("electric");
        if (soundAngry) soundAngry->PlaySound();
        if (judge) judge->PlayAnim(judge->Wrong);
        if (DramaCharacter1) DramaCharacter1->PlayAnim(DramaCharacter1->Wrong);
        // The judge and the asker now loop `Wrong`, which has no end to wait for, so the answerer
        // plays it once and carries `after`. This keeps the continuation to a single call.
        single = DramaCharacter2.get();
    } else if (soundAngry) {
        soundAngry->PlaySound();
    }
    if (single)
        single->PlayStateSpin(single->Wrong, after);
    else
        after();
}

VORN_REFLECT(DrameChooseAnswer) {
    r.Field("wordChooseAnswer", &DrameChooseAnswer::wordChooseAnswer);
    r.Field("wordShowChooseAnswer", &DrameChooseAnswer::wordShowChooseAnswer);
    r.Field("levelAudio", &DrameChooseAnswer::levelAudio);
    r.Field("isRightAnswer", &DrameChooseAnswer::isRightAnswer);
}

VORN_REFLECT(DramaContent) {
    r.Field("wordCharacter", &DramaContent::wordCharacter);
    r.Field("levelAudioCharacter", &DramaContent::levelAudioCharacter);
    r.Field("drameChooseAnswers", &DramaContent::drameChooseAnswers);
}

VORN_REFLECT(DramaConversation) {
    using C = DramaConversation;
    r.Field("DramaCharacter1", &C::DramaCharacter1);
    r.Field("DramaCharacter2", &C::DramaCharacter2);
    r.Field("DramaCharacter3", &C::DramaCharacter3);
    r.Field("soundSmile", &C::soundSmile);
    r.Field("soundAngry", &C::soundAngry);
    r.Field("Electric", &C::Electric);
    r.Field("levelSteps", &C::levelSteps);
    r.Field("ListHeart", &C::ListHeart);
    r.Field("buttonDramaConversations", &C::buttonDramaConversations);
    r.Field("dramaContents", &C::dramaContents);
    r.Field("actionWin", &C::actionWin);
    r.Field("actionLose", &C::actionLose);
    r.Op("StartConversation", &C::StartConversation);
    r.Op("ShowButton", &C::ShowButton);
}

}  // namespace game
