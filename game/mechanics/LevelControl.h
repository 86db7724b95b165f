#pragma once
// What every interactive mechanic asks of the shell: the level root's input gate and change
// effect, the sound controller's effects and the sound switch, and the bubbles of localized texts.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class LevelLoader;

// The level root when it exists and lets the player act; null otherwise.
LevelLoader* ControllingLevel();
// The level root's change effect at (x, y); nothing without a root.
void SpawnChangeFx(engine::Vec3 at);

enum class MechanicSound { PickItem, ChangePose };
// Through the sound controller when one exists (it honours the sound switch itself).
void PlayMechanicSound(MechanicSound sound);
// The sound controller's background music, restarted; nothing without a controller.
void PlayBackgroundMusic();
// The player's sound switch.
bool SoundIsOn();

// A bubble is the grandparent object of its text; null (logged) when the text sits too high.
engine::GameObject* BubbleOf(const VornToolKit::UILocalizationComponent& text);

}  // namespace game
