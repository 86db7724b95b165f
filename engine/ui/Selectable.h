#pragma once
// Base of the pressable controls: interactable, and how a press shows (a tint of the target
// graphic, or a scale of the control) while the pointer that pressed it is still over it.
// Visuals follow the state every frame; a control switched off drops its press.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/Enum.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class Transition : std::uint8_t { None, ColorTint, Scale };

class Selectable : public Behaviour, public IPointerPressHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float pressedScale = 0.95f;

    void Awake() override;
    void OnDisable() override;

    void SetInteractable(bool value);
    // Its own flag and that of every enabled CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && over_; }

    // Applies the tint or scale of the current state; groupsAllow: the groups above are interactable.
    virtual void RefreshVisual(bool groupsAllow);

    void OnUiPointerDown(const PointerEventData& e) override;
    void OnUiPointerUp(const PointerEventData& e) override;
    void OnUiPointerOver(bool over) override;

private:
    void ApplyScale(bool pressed);

    bool pressed_ = false, over_ = false;
    bool scaled_ = false;
    Vec3 restScale_, pressedScale_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Transition> {
    using E = engine::ui::Transition;
    static constexpr engine::EnumMember<E> members[] = {{E::None, "None"}, {E::ColorTint, "ColorTint"}, {E::Scale, "Scale"}};
};
