#pragma once
// A control that runs onClick when a press on it is released over it. onClick is a scene event:
// persistent calls from scene data, then runtime listeners; a listener added with a key can be
// removed by that key and added again without ever running twice.
#include "engine/reflect/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent onClick;

    void OnUiPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
