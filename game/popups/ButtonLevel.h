#pragma once
// One place of the level list: a level (picture, label, lock, played mark) or, every third
// place, a native advert. Pressing an unlocked level starts it; a locked one opens the unlock
// popup. The label follows language changes while the button is on.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ButtonLevel : public engine::Behaviour {
public:
    int idLevel = 0;
    engine::Ref<engine::ui::Image> icLevel;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::GameObject> objLockLevel;
    engine::Ref<engine::GameObject> objLevelCompleted;
    engine::Ref<engine::GameObject> objTitleLock;
    engine::Ref<engine::GameObject> objNativeAds;
    engine::Ref<engine::GameObject> objMainContent;
    bool isUnlock = false;
    bool isPlayedYet = false;
    bool isNativeAds = false;

    // Level number shown at list place `index` (places 2, 5, 8 … are adverts: 0).
    static int LevelAtPlace(int index);

    void GetData(int index);
    void RefreshView();
    void UpdateLevelText();
    void OnClick();

    void OnDisable() override;

private:
    void Unsubscribe();
    engine::EventHandle localized_{};
};

}  // namespace game
