/*
 * Free functions that look up the level root or the sound controller afresh on each call and keep
 * no state. Where the one they need does not exist, they do nothing or return null, so callers
 * need no check of their own before calling.
 */
#include "game/mechanics/LevelControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

LevelLoader* ControllingLevel() {
    LevelLoader* root = LevelLoader::instance.get();
    return root && root->allowControll ? root : nullptr;
}

void SpawnChangeFx(engine::Vec3 at) {
    // Only x and y are passed on; the depth of the given point is dropped.
    if (LevelLoader* root = LevelLoader::instance.get()) root->SpawnVfxChange(at.x, at.y);
}

void PlayMechanicSound(MechanicSound sound) {
    SoundController* sounds = SoundController::instance.get();
    if (!sounds) return;
    // Every value other than PickItem takes the second branch, so a new enumerator would play the
    // pose sound until it gets a case here.
    sounds->PlaySound(sound == MechanicSound::PickItem ? sounds->sfx_pick_item
                                                       : sounds->sfx_changepose);
}

void PlayBackgroundMusic() {
    if (SoundController* sounds = SoundController::instance.get()) sounds->PlaySoundBG();
}

bool SoundIsOn() {
    return UserData::soundOn();
}

engine::GameObject* BubbleOf(const VornToolKit::UILocalizationComponent& text) {
    // For a hierarchy Bubble/Panel/Text this returns Bubble; with only Panel/Text there is no
    // grandparent and the error path is taken.
    engine::Transform* parent = text.transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    if (!grand) {
        engine::log::Error("bubble text " + text.gameObject().Path() +
                           " has no grandparent object to show");
        return nullptr;
    }
    return &grand->gameObject();
}

}  // namespace game
