#pragma once
// An on/off control: a click flips isOn and reports the new value; its mark graphic shows
// exactly while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    // Reports the value when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void RefreshVisual(bool groupsAllow) override;
    void OnUiPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
