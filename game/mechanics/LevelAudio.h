#pragma once
// A voice line or sound effect of the level. It plays only while the player's sound is on; a
// locked playback keeps the listed collision objects from being placed for the clip's length.
// While enabled it follows the sound controller's effects switch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class AudioSource;
}

namespace game {

class DragDropCollision;

class LevelAudio : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlaySoundDelay = false;
    float timeSoundDelay = 3;
    bool useSoundTalkDelay = false;
    std::vector<engine::Ref<DragDropCollision>> dragDropCollisions;
    engine::SceneEvent actionPlaySoundDelayEnd;
    engine::SceneEvent actionSoundTalkDone;

    void PlaySound();
    void PlayActiveSound();
    void StopActiveSound();
    // Editing aid: takes the audio source of the same object.
    void RefAudioSource();
    // Seconds of the clip; 0 without a source or clip.
    float ClipLength() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine LockedPlayback();
    engine::Routine DelayEnd();
    void SetLocks(bool allow);
    engine::EventHandle sfxOn_{}, sfxOff_{};
};

// Plays the line (silent when sound is off) and returns its clip's length, which paces a talk
// whatever the sound switch; 0 without a line.
float PlayVoiceLine(LevelAudio* voice);

}  // namespace game
