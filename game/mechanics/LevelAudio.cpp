/*
 * Plays one audio source behind two levels of entry. PlaySound checks the sound switch, starts the
 * lock if asked and then calls PlayActiveSound, which plays without any check. The handlers
 * registered in OnEnable use the unchecked pair directly, because the switch event itself carries
 * the decision. Two coroutines report the passing of time through scene events: one after a fixed
 * delay from creation, the other after the clip's length.
 */
#include "game/mechanics/LevelAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/LevelControl.h"
#include "game/shell/SoundController.h"

namespace game {

void LevelAudio::Awake() {
    if (!SoundIsOn()) StopActiveSound();
    if (isPlaySoundDelay) {
        PlaySound();
        // Started whether or not PlaySound was audible, so the delay event still arrives with the
        // sound off.
        StartCoroutine(DelayEnd());
    }
}

engine::Routine LevelAudio::DelayEnd() {
    co_await engine::WaitForSeconds(timeSoundDelay);
    actionPlaySoundDelayEnd.Invoke();
}

void LevelAudio::OnEnable() {
    if (SoundController* sounds = SoundController::Instance()) {
        // The handles are kept because OnDisable needs them to remove exactly these two handlers.
        // Turning effects on starts the source even if it was not playing before.
        sfxOn_ = sounds->actionSfxOn.Add([this] { PlayActiveSound(); }, this);
        sfxOff_ = sounds->actionSfxOff.Add([this] { StopActiveSound(); }, this);
    }
}

void LevelAudio::OnDisable() {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->actionSfxOn.Remove(sfxOn_);
        sounds->actionSfxOff.Remove(sfxOff_);
    }
    // Cleared even when the controller is already gone, so no old handle outlives the
    // subscription.
    sfxOn_ = sfxOff_ = {};
}

void LevelAudio::PlaySound() {
    if (!SoundIsOn()) return;
    // Reached only with the sound on; in silence nothing is locked and actionSoundTalkDone does
    // not fire.
    if (useSoundTalkDelay) StartCoroutine(LockedPlayback());
    PlayActiveSound();
}

void LevelAudio::PlayActiveSound() {
    if (engine::AudioSource* source = audioSource.get()) source->Play();
}

void LevelAudio::StopActiveSound() {
    if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

void LevelAudio::RefAudioSource() {
    audioSource = GetComponent<engine::AudioSource>();
}

float LevelAudio::ClipLength() const {
    const engine::AudioSource* source = audioSource.get();
    return source && source->clip ? source->clip->length() : 0.0f;
}

// Touches only entries that exist and are active in the hierarchy at the moment of the call.
void LevelAudio::SetLocks(bool allow) {
    for (const auto& c : dragDropCollisions) {
        DragDropCollision* item = c.get();
        if (item && item->gameObject().activeInHierarchy()) item->allowToRightPos = allow;
    }
}

engine::Routine LevelAudio::LockedPlayback() {
    SetLocks(false);
    // Without a source or clip the length is 0, so the lock is released after a zero wait.
    co_await engine::WaitForSeconds(ClipLength());
    SetLocks(true);
    actionSoundTalkDone.Invoke();
}

float PlayVoiceLine(LevelAudio* voice) {
    if (!voice) return 0;
    // PlaySound tests the switch but ClipLength does not, so a 4-second line returns 4 either way.
    voice->PlaySound();
    return voice->ClipLength();
}

VORN_REFLECT(LevelAudio) {
    using C = LevelAudio;
    r.Field("audioSource", &C::audioSource);
    r.Field("isPlaySoundDelay", &C::isPlaySoundDelay);
    r.Field("timeSoundDelay", &C::timeSoundDelay);
    r.Field("useSoundTalkDelay", &C::useSoundTalkDelay);
    r.Field("dragDropCollisions", &C::dragDropCollisions);
    r.Field("actionPlaySoundDelayEnd", &C::actionPlaySoundDelayEnd);
    r.Field("actionSoundTalkDone", &C::actionSoundTalkDone);
    r.Op("PlaySound", &C::PlaySound);
    r.Op("PlayActiveSound", &C::PlayActiveSound);
    r.Op("StopActiveSound", &C::StopActiveSound);
    r.Op("RefAudioSource", &C::RefAudioSource);
}

}  // namespace game
